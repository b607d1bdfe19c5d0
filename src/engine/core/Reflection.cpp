/*
 * Keeps the run-time catalogue of component types and uses it to check, build and run operation
 * calls written as data. TypeRegistry owns the TypeInfo records, and member lookups walk from a
 * type up through its bases. Values go through two steps: the Check functions return an error
 * text, empty when the value is accepted, and the Apply, Make and Resolve functions then turn it
 * into pointers and arguments. ActionList::Invoke later runs the stored calls through weak
 * handles, so a target destroyed in the meantime is skipped.
 */
#include "engine/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ActionList.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// The search starts at the type itself, so a field it declares hides a base field of the same
// name. The pointer refers into the type's fields vector and stays valid only while no field is
// added to it.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OpInfo& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front reverses the walk: for a type C with base B and B's base A, the chain
    // becomes A, B, C. A name declared at two levels appears twice in the result, unlike in
    // FindField.
    for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields) out.push_back(&f);
    return out;
}

const char* AnimatorParamKindName(AnimatorParamKind kind) {
    switch (kind) {
        case AnimatorParamKind::Bool:
            return "bool";
        case AnimatorParamKind::Trigger:
            return "trigger";
        case AnimatorParamKind::Float:
            return "float";
    }
    return "?";
}

// A type counts as its own kind, and types are compared by address, which works because the
// registry keeps a single TypeInfo for a given C++ type.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

// The record is held by unique_ptr, so references to it survive a rehash of the map. That lets a
// type name its base before the base has registered: the base's record is created here and filled
// in later by its own registrar. Until then it carries the implementation's type name.
TypeInfo& TypeRegistry::ForType(std::type_index type) {
    auto& slot = _byType[type];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->name = type.name();
    }
    return *slot;
}

const TypeInfo* TypeRegistry::TryForType(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second.get();
}

// The name map only borrows the record that _byType owns. The name must be set before this call,
// and publishing a second type under the same name replaces the first.
void TypeRegistry::Publish(TypeInfo& info) {
    _byName[info.name] = &info;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [n, t] : _byName) out.push_back(t);
    // The hash map has no useful order, so sorting by name makes the listing repeatable.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

// Returns the first match in component order. The registered base chain is tried first, then the
// dynamic_cast test stored in isInstance, which also recognises a base that the chain does not
// list. isInstance is empty for a type that never registered, hence the test before the call.
Component* FindComponentOf(SceneObject& object, const TypeInfo& type) {
    for (const auto& c : object.components())
        if (c->type().IsA(type) || (type.isInstance && type.isInstance(*c))) return c.get();
    return nullptr;
}

std::string PathOf(const SceneObject& object) {
    return object.path();
}
std::string PathOf(const Component& component) {
    return component.path();
}
SceneObject* ObjectOf(Component& component) {
    return &component.gameObject();
}
Transform* TransformOf(SceneObject& object) {
    return &object.transform();
}
// The cast gives null both for a null pointer and for a component of another type.
Transform* TransformOfComponent(Component* c) {
    return dynamic_cast<Transform*>(c);
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "a boolean";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a number";
        case ArgKind::String:
            return "a text";
        case ArgKind::Object:
            return "an object reference";
        case ArgKind::Component:
            return "a component reference";
        case ArgKind::Transform:
            return "a transform reference";
    }
    return "?";
}

namespace detail {

// Null means the value is not a reference at all: not a map, or a map without a text under "ref".
// The pointer refers into v and must not outlive it.
static const Value* RefPath(const Value& v) {
    if (!v.isMap()) return nullptr;
    const Value* p = v.Get("ref");
    return p && p->isString() ? p : nullptr;
}

// A null value passes, as an unset reference. Otherwise the optional "component" key can only
// narrow the wanted type: it has to name that type or one derived from it, and the object at the
// path is then checked against the narrower type.
std::string CheckRefValue(const Value& v, const TypeInfo* type, RefResolver& r) {
    if (v.isNull()) return "";
    const Value* path = RefPath(v);
    if (!path) return "expected {ref: PATH}, found " + std::string(v.kindName());
    for (const auto& [k, e] : v.entries())
        if (k != "ref" && k != "component") return "unknown key \"" + k + "\" in a reference";
    const TypeInfo* want = type;
    if (const Value* comp = v.Get("component")) {
        if (!comp->isString()) return "component must be a type name";
        const TypeInfo* named = r.FindType(comp->asString());
        if (!named) return "unknown component type \"" + comp->asString() + "\"";
        if (type && !named->IsA(*type)) return "\"" + named->name + "\" is not a " + type->name;
        want = named;
    }
    // Any object has a transform.
    if (want == &TypeOf<Transform>()) want = nullptr;
    return r.CheckRef(path->asString(), want);
}

SceneObject* ResolveRefObject(const Value& v, RefResolver& r) {
    const Value* path = RefPath(v);
    return path ? r.ResolveObject(path->asString()) : nullptr;
}

// Follows the same choices as CheckRefValue but reports nothing: a value that is not a reference,
// or an object that is not found, gives null. An unknown name under "component" falls back to the
// declared type.
Component* ResolveRefComponent(const Value& v, const TypeInfo& type, RefResolver& r) {
    SceneObject* o = ResolveRefObject(v, r);
    if (!o) return nullptr;
    if (&type == &TypeOf<Transform>()) return &o->transform();
    const TypeInfo* want = &type;
    if (const Value* comp = v.Get("component"))
        if (const TypeInfo* named = r.FindType(comp->asString())) want = named;
    return FindComponentOf(*o, *want);
}

// A null object becomes a null value, which CheckRefValue accepts as an unset reference.
Value RefToValue(const SceneObject* o) {
    if (!o) return {};
    Value v = Value::Map();
    v.Set("ref", Value::String(o->path()));
    return v;
}

}  // namespace detail

// v may be a null pointer when the argument was left out, and that is treated like an explicit
// null. An operation without an argument accepts either one and refuses anything else.
std::string CheckOpArg(const OpInfo& op, const Value* v, RefResolver& r) {
    if (op.arg == ArgKind::None)
        return v && !v->isNull() ? "operation " + op.name + " takes no argument" : "";
    if (!v || v->isNull()) {
        // A list entry may leave out a reference argument: the operation then gets none.
        if (op.arg == ArgKind::Object || op.arg == ArgKind::Component || op.arg == ArgKind::Transform)
            return "";
        return "operation " + op.name + " needs " + ArgKindName(op.arg);
    }
    switch (op.arg) {
        case ArgKind::Bool:
            return v->isBool() ? "" : Expected(*v, "a boolean");
        case ArgKind::Int:
            return v->isInt() ? "" : Expected(*v, "an integer");
        case ArgKind::Float:
            return v->isNumber() ? "" : Expected(*v, "a number");
        case ArgKind::String:
            if (!v->isString() && !v->isNumber()) return Expected(*v, "a text");
            if (!op.choices.empty() &&
                std::find(op.choices.begin(), op.choices.end(), v->asString()) == op.choices.end()) {
                std::string all;
                for (const std::string& c : op.choices) all += (all.empty() ? "" : ", ") + c;
                return "operation " + op.name + ": \"" + v->asString() + "\" is not one of " + all;
            }
            return "";
        case ArgKind::Object:
            return detail::CheckRefValue(*v, nullptr, r);
        case ArgKind::Component:
        case ArgKind::Transform:
            return detail::CheckRefValue(*v, op.argType, r);
        default:
            return "";
    }
}

// Does not validate, so the value should have passed CheckOpArg for the same operation. Only the
// member of OpArg that matches kind is filled in.
OpArg MakeOpArg(const OpInfo& op, const Value& v, RefResolver& r) {
    OpArg a;
    a.kind = op.arg;
    switch (op.arg) {
        case ArgKind::None:
            break;
        case ArgKind::Bool:
            a.b = v.asBool();
            break;
        case ArgKind::Int:
            a.i = static_cast<int>(v.asInt());
            break;
        case ArgKind::Float:
            a.f = static_cast<float>(v.asNumber());
            break;
        case ArgKind::String:
            // A number is accepted where a text is wanted, so it has to be written out as text
            // here.
            a.s = v.isString() ? v.asString() : v.ToString();
            break;
        case ArgKind::Object:
            a.object = detail::ResolveRefObject(v, r);
            break;
        case ArgKind::Component:
        case ArgKind::Transform:
            // argType is dereferenced, so operations of these two kinds must have it set. A null
            // value still works and resolves to a null component.
            a.component = detail::ResolveRefComponent(v, *op.argType, r);
            break;
    }
    return a;
}

// Runs the configured actions in list order and then the listeners. A missing target costs only
// its own action: it is logged with the place it was written, and the rest still run.
void ActionList::Invoke() const {
    for (const Action& a : actions) {
        Component* target = a.target.Get();
        if (!target) {
            Log::Warn("{}: action target is gone; skipped", a.where);
            continue;
        }
        a.op->call(*target, a.arg);
    }
    for (const auto& l : _listeners) l();
}

// Stops at the first problem and puts the position of the offending value in front of the message.
// The component type is looked up before the operation because the operation's name is searched in
// that type and its bases.
std::string FieldTraits<ActionList>::Check(const Value& v, RefResolver& r) {
    if (v.isNull()) return "";
    if (!v.isList()) return Expected(v, "a list of {target, component, call}");
    for (const Value& e : v.list()) {
        if (!e.isMap()) return e.where() + ": " + Expected(e, "{target, component, call}");
        for (const auto& [k, x] : e.entries())
            if (k != "target" && k != "component" && k != "call" && k != "arg")
                return x.where() + ": unknown key \"" + k + "\" in an action";
        const Value* target = e.Get("target");
        const Value* comp = e.Get("component");
        const Value* call = e.Get("call");
        if (!target || !target->isString()) return e.where() + ": an action needs target: PATH";
        if (!comp || !comp->isString()) return e.where() + ": an action needs component: TYPE";
        if (!call || !call->isString()) return e.where() + ": an action needs call: OPERATION";
        const TypeInfo* type = r.FindType(comp->asString());
        if (!type) return comp->where() + ": unknown component type \"" + comp->asString() + "\"";
        const OpInfo* op = type->FindOp(call->asString());
        if (!op) return call->where() + ": " + type->name + " has no operation \"" + call->asString() + "\"";
        // Passing the type makes the target's check cover the component as well as the path.
        std::string err = r.CheckRef(target->asString(), type);
        if (!err.empty()) return target->where() + ": " + err;
        const Value* arg = e.Get("arg");
        err = CheckOpArg(*op, arg, r);
        if (!err.empty()) return (arg ? arg->where() : e.where()) + ": " + err;
    }
    return "";
}

// Needs a value that Check has accepted: the lookups below are dereferenced without a test.
// Existing actions are dropped first, so a null value leaves the list empty, while listeners are
// not touched.
void FieldTraits<ActionList>::Apply(ActionList& m, const Value& v, RefResolver& r) {
    m.actions.clear();
    if (!v.isList()) return;
    for (const Value& e : v.list()) {
        const TypeInfo* type = r.FindType(e.Get("component")->asString());
        Action a;
        a.op = type->FindOp(e.Get("call")->asString());
        // An object that cannot be found leaves the handle empty, and Invoke then skips the action
        // with a warning.
        if (SceneObject* o = r.ResolveObject(e.Get("target")->asString()))
            a.target = FindComponentOf(*o, *type);
        // Stands in for a missing argument, so MakeOpArg can take a reference and a left-out
        // object or component resolves to null.
        Value none;
        const Value* arg = e.Get("arg");
        a.arg = MakeOpArg(*a.op, arg ? *arg : none, r);
        a.where = e.where();
        m.actions.push_back(std::move(a));
    }
}

Value FieldTraits<ActionList>::ToValue(const ActionList& m) {
    Value v = Value::List();
    for (const Action& a : m.actions) {
        Value e = Value::Map();
        Component* t = a.target.Get();
        e.Set("target", Value::String(t ? t->gameObject().path() : ""));
        e.Set("component", Value::String(t ? t->type().name : ""));
        // The operation's name comes from the type's record, so it can still be written after the
        // target is gone, when the two entries above are empty texts.
        e.Set("call", Value::String(a.op ? a.op->name : ""));
        v.Push(std::move(e));
    }
    return v;
}

}  // namespace engine
