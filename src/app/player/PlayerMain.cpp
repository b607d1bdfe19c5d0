/*
 * Runs one desktop player and passes back its exit code.
 */
#include "app/Commands.h"
#include "app/player/DesktopPlayer.h"

namespace app {

int RunPlayer(const PlayerOptions& options) {
    DesktopPlayer player(options);
    return player.Run();
}

}  // namespace app
