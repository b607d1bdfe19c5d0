// `zevivor check`: a padlock's code has one decimal digit per wheel of its panel (else it can
// never open), and every bar of a main door has the children its move looks for.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scene/SceneContracts.h"
#include "puzzles/MainDoor.h"
#include "puzzles/MoveBar.h"
#include "puzzles/PackLockButton.h"
#include "puzzles/PadLock.h"

namespace {

// A namespace-scope object, so its constructor registers the check without any call from
// elsewhere.
const engine::ContractRegistrar padlockContract("Padlocks", [](const engine::Scene& scene,
                                                               std::vector<std::string>& breaches) {
    std::vector<PadLock*> padlocks;
    // The flag takes in inactive objects too, so a padlock hidden at the start is also checked.
    scene.FindComponents(padlocks, true);
    for (const PadLock* pad : padlocks) {
        const std::string& code = pad->serial;
        // The parameter is unsigned char because std::isdigit is undefined for negative values,
        // which a plain char may hold. An empty code passes here and is left to the count below.
        if (!std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isdigit(c); }))
            breaches.push_back(pad->path() + ": the code \"" + code +
                               "\" holds more than digits; it can never open");
        const engine::SceneObject* panel = pad->padlockUI.Get();
        // Without a panel there are no wheels to count; PadLock::Reflect marks the field as
        // required.
        if (!panel) continue;
        std::vector<PackLockButton*> wheels;
        panel->GetComponentsInChildren(wheels, true);
        // The panel joins one digit per wheel and compares whole strings: three wheels give at
        // most "999", which cannot equal a code such as "5868".
        if (wheels.size() != code.size())
            breaches.push_back(pad->path() + ": the code \"" + code + "\" has " +
                               std::to_string(code.size()) + " digits but " + panel->path() + " has " +
                               std::to_string(wheels.size()) + " wheels; it can never open");
    }
});

const engine::ContractRegistrar barsContract("MainDoor", [](const engine::Scene& scene,
                                                            std::vector<std::string>& breaches) {
    std::vector<MainDoor*> doors;
    scene.FindComponents(doors, true);
    for (const MainDoor* door : doors) {
        std::vector<MoveBar*> bars;
        // Wider than MainDoor::Start, which gathers just the active bars: here a bar switched on
        // later must have its children too.
        door->gameObject().GetComponentsInChildren(bars, true);
        // Both names come from the constants MoveBar::MoveObject searches with, so renaming one
        // there carries over. A bar lacking both is reported twice.
        for (const MoveBar* bar : bars)
            for (const char* child : {MoveBar::BAR_CHILD, MoveBar::LED_CHILD})
                if (!bar->gameObject().FindChild(child))
                    breaches.push_back(bar->path() + ": a bar of the main door needs a child named \"" +
                                       child + "\"");
    }
});

}  // namespace
