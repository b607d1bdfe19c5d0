// key: NAME — a key of the desktop's keyboard pressed for one frame (Escape, Return, Space, Tab,
// Backspace, a letter or a digit); it is let go before the next frame.
#include <cctype>
#include <string>

#include "app/playtest/steps/PointerInjection.h"
#include "engine/input/KeyCode.h"

namespace playtest {
namespace {

bool KeyOf(const std::string& name, engine::KeyCode& out) {
    using engine::KeyCode;
    struct Named {
        const char* name;
        KeyCode key;
    };
    for (Named n :
         {Named{"Escape", KeyCode::Escape}, Named{"Return", KeyCode::Return}, Named{"Space", KeyCode::Space},
          Named{"Tab", KeyCode::Tab}, Named{"Backspace", KeyCode::Backspace}})
        if (name == n.name) {
            out = n.key;
            return true;
        }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        out = static_cast<KeyCode>(std::tolower(static_cast<unsigned char>(name[0])));
        return true;
    }
    return false;
}

const StepRegistrar keyStep("key", [](StepContext& ctx) {
    if (!ctx.arg.isString()) throw engine::DataError(ctx.arg, "key takes a key name, e.g. key: Escape");
    engine::KeyCode key{};
    if (!KeyOf(ctx.arg.asString(), key))
        throw engine::DataError(ctx.arg,
                                "key: no key \"" + ctx.arg.asString() +
                                    "\" (Escape, Return, Space, Tab, Backspace, a letter or a digit)");
    InjectKey(ctx, key, true);
    ctx.RunFrames(1);
    InjectKey(ctx, key, false);
});

}  // namespace
}  // namespace playtest
