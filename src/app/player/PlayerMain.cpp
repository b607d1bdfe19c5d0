#include <cstdio>

#include "app/Commands.h"

namespace app {

// Stands in until the windowed player exists.
int RunPlayer(const PlayerOptions&) {
    std::fprintf(stderr, "zevivor: the desktop player is not built yet; use `zevivor run --scene S`\n");
    return 1;
}

}  // namespace app
