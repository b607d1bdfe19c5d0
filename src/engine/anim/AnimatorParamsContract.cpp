// `zevivor check`: a component that sets animator parameters (declared with SetsAnimatorParam)
// finds them in the controller of the Animator on its own object or below it (when it has one), with the
// kind it sets.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneContracts.h"

namespace engine {
namespace {

AnimatorParamKind KindOf(AnimatorController::ParamType t) {
    switch (t) {
        case AnimatorController::ParamType::Bool:
            return AnimatorParamKind::Bool;
        case AnimatorController::ParamType::Trigger:
            return AnimatorParamKind::Trigger;
        case AnimatorController::ParamType::Float:
            return AnimatorParamKind::Float;
    }
    return AnimatorParamKind::Bool;
}

void CheckComponent(const Component& c, std::vector<std::string>& breaches) {
    std::vector<const AnimatorParamUse*> uses;
    for (const TypeInfo* t = &c.type(); t; t = t->base)
        for (const AnimatorParamUse& u : t->animatorParams) uses.push_back(&u);
    if (uses.empty()) return;
    // Without an Animator there is nothing to set: the component goes without animation.
    // Its own object first, then below it (the enemy drives the animator of its body).
    const Animator* animator = c.gameObject().GetComponentInChildren<Animator>(true);
    if (!animator) return;
    const AnimatorController* controller = animator->controller.controller.get();
    if (!controller) {
        breaches.push_back(c.path() + ": the Animator has no controller for " + c.type().name +
                           "'s parameters");
        return;
    }
    for (const AnimatorParamUse* u : uses) {
        const int i = controller->FindParameter(u->name);
        const std::string want = std::string(AnimatorParamKindName(u->kind)) + " \"" + u->name + "\"";
        if (i < 0) {
            breaches.push_back(c.path() + ": " + c.type().name + " sets the " + want + " that " +
                               controller->file + " does not have");
        } else if (KindOf(controller->parameters[static_cast<size_t>(i)].type) != u->kind) {
            breaches.push_back(
                c.path() + ": " + c.type().name + " sets the " + want + " but " + controller->file +
                " has it as a " +
                AnimatorParamKindName(KindOf(controller->parameters[static_cast<size_t>(i)].type)));
        }
    }
}

const ContractRegistrar animatorParamsContract("AnimatorParameters",
                                               [](const Scene& scene, std::vector<std::string>& breaches) {
                                                   std::vector<Component*> all;
                                                   scene.FindComponents(all, true);
                                                   for (const Component* c : all)
                                                       CheckComponent(*c, breaches);
                                               });

}  // namespace
}  // namespace engine
