// `zevivor check`: a component that declared what it cannot work without (TypeBuilder::Requires)
// finds it on its own object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneContracts.h"

namespace engine {
namespace {

// Tests for capital vowels only: "Element" takes "an ", "Light" takes "a ".
const char* Article(const std::string& name) {
    return !name.empty() && std::string_view("AEIOU").find(name[0]) != std::string_view::npos ? "an " : "a ";
}

// A component of a derived type counts, and so does the very component whose requirement is being
// checked.
bool HasComponentOf(const SceneObject& o, const TypeInfo& type) {
    for (const auto& c : o.components())
        if (c->type().IsA(type)) return true;
    return false;
}

// Registers itself when the program's statics are initialised. The walk through t->base makes a
// requirement declared on a base type bind derived components as well; one declared at two levels
// is reported twice when it is missing.
const ContractRegistrar requiredComponentsContract(
    "RequiredComponents", [](const Scene& scene, std::vector<std::string>& breaches) {
        std::vector<Component*> components;
        scene.FindComponents(components, true);
        for (const Component* c : components)
            for (const TypeInfo* t = &c->type(); t; t = t->base)
                for (const TypeInfo* required : t->requiredComponents)
                    if (!HasComponentOf(c->gameObject(), *required))
                        breaches.push_back(c->path() + ": " + c->type().name + " needs " +
                                           Article(required->name) + required->name + " on the same object");
    });

}  // namespace
}  // namespace engine
