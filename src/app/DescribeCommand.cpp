// `zevivor check --describe TYPE`: the designer's reference for one component type.
#include <cstdio>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace app {

// Prints a type's registered reflection data in order: base chain, fields, operations, animator
// parameters. A section's heading waits for its first entry, so empty sections leave no trace.
// Returns 2 for an unknown name, otherwise 0.
int RunDescribe(const std::string& typeName) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeName);
    if (!type) {
        std::fprintf(stderr, "no component type \"%s\"\n", typeName.c_str());
        return 2;
    }
    std::string chain;
    // Runs from the direct base to the root: for C derived from B derived from A, the line reads
    // "C : B : A".
    for (const engine::TypeInfo* t = type->base; t; t = t->base) chain += " : " + t->name;
    std::printf("%s%s\n", type->name.c_str(), chain.c_str());
    // Defaults are what a fresh component holds.
    std::unique_ptr<engine::Component> fresh = type->factory ? type->factory() : nullptr;
    // Two passes over the same list group the output, settable fields first and run-time state
    // second.
    for (bool state : {false, true}) {
        bool any = false;
        for (const engine::FieldInfo* f : type->AllFields()) {
            if (f->state != state) continue;
            if (!any)
                std::printf("%s\n",
                            state ? "run-time state (playtests read it; scenes cannot set it):" : "fields:");
            any = true;
            std::string line = "  " + f->name + ": " + f->typeName;
            // A type without a factory has no instance to read from, so its fields are listed
            // without defaults.
            if (fresh) {
                std::string def = f->get(*fresh).ToString();
                // 57 characters and three dots make 60; a value of exactly 60 is printed whole.
                if (def.size() > 60) def = def.substr(0, 57) + "...";
                line += " = " + def;
            }
            std::string contract = f->contract.Describe();
            if (!contract.empty()) line += "  (" + contract + ")";
            std::printf("%s\n", line.c_str());
        }
    }
    bool anyOp = false;
    // Operations are read type by type up the base chain, so the type's own come before inherited
    // ones.
    for (const engine::TypeInfo* t = type; t; t = t->base)
        for (const engine::OpInfo& op : t->ops) {
            if (!anyOp) std::printf("operations:\n");
            anyOp = true;
            std::string choices;
            // The empty string marks the first choice: "a" and "b" become ": one of a, b".
            for (const std::string& c : op.choices) choices += (choices.empty() ? ": one of " : ", ") + c;
            std::printf("  %s(%s%s)%s\n", op.name.c_str(),
                        op.arg == engine::ArgKind::None ? "" : engine::ArgKindName(op.arg), choices.c_str(),
                        op.hostCallback ? "  [host callback]" : "");
        }
    bool anyParam = false;
    for (const engine::TypeInfo* t = type; t; t = t->base)
        for (const engine::AnimatorParamUse& p : t->animatorParams) {
            if (!anyParam) std::printf("animator parameters it sets:\n");
            anyParam = true;
            std::printf("  %s (%s)\n", p.name.c_str(), engine::AnimatorParamKindName(p.kind));
        }
    return 0;
}

}  // namespace app
