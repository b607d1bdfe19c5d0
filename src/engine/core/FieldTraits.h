#pragma once
// How each kind of field is read from scene data, checked before anything is built, and
// shown back (for playtest expectations). Add a specialisation to support a new field type.
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class SceneObject;
class Transform;
struct TypeInfo;

template <typename T>
const TypeInfo& TypeOf();

// Resolves {ref: PATH} values: first to check that the target exists (before any object is
// built), then to find the built object. A path that starts with "./" is below the object whose
// field it is ("." is that object itself), and one that starts with "../" is beside it (each
// "../" one object further up), so a prefab can point at its own parts.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // The path of the object whose fields are being read, for "./" paths.
    void SetBase(std::string base) { _base = std::move(base); }
    std::string Absolute(const std::string& path) const {
        if (path == ".") return _base;
        if (path.rfind("./", 0) == 0) return Join(_base, path.substr(2));
        if (path != ".." && path.rfind("../", 0) != 0) return path;
        // "../" climbs one object up from the base per step; above the top there is nothing.
        std::string base = _base;
        std::string_view rest = path;
        while (rest == ".." || rest.rfind("../", 0) == 0) {
            if (base.empty()) return path;
            const size_t slash = base.rfind('/');
            base.resize(slash == std::string::npos ? 0 : slash);
            rest.remove_prefix(rest.size() > 2 ? 3 : 2);
        }
        if (rest.empty()) return base.empty() ? path : base;
        return Join(base, std::string(rest));
    }
    // Empty when PATH names an object that has a component of `type` (any object when null);
    // otherwise the reason it does not.
    virtual std::string CheckRef(const std::string& path, const TypeInfo* type) = 0;
    virtual SceneObject* ResolveObject(const std::string& path) = 0;
    // Names a type for {ref: PATH, component: NAME}; null when unknown.
    virtual const TypeInfo* FindType(const std::string& name) = 0;

private:
    static std::string Join(const std::string& base, const std::string& rest) {
        return base.empty() ? rest : base + "/" + rest;
    }
    std::string _base;
};

// Component lookup by type without including the object headers here.
Component* FindComponentOf(SceneObject& object, const TypeInfo& type);
std::string PathOf(const SceneObject& object);
std::string PathOf(const Component& component);
SceneObject* ObjectOf(Component& component);
Transform* TransformOf(SceneObject& object);
Transform* TransformOfComponent(Component* c);  // null unless c is a Transform

template <typename T, typename = void>
struct FieldTraits;  // unsupported field type: add a specialisation

inline std::string Expected(const Value& v, const char* what) {
    return std::string("expected ") + what + ", found " + v.kindName();
}

namespace detail {
// A number that would overflow the field's type (1e39 as a float) is refused, not made infinite.
template <typename T>
std::string CheckFits(const Value& v) {
    const double d = v.asNumber();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        return v.ToString() + " is too large for this field";
    return "";
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static const char* Name() { return "boolean"; }
    static std::string Check(const Value& v, RefResolver&) {
        return v.isBool() ? "" : Expected(v, "a boolean");
    }
    static void Apply(bool& m, const Value& v, RefResolver&) { m = v.asBool(); }
    static Value ToValue(bool m) { return Value::Bool(m); }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* Name() { return "integer"; }
    static std::string Check(const Value& v, RefResolver&) {
        if (!v.isInt()) return Expected(v, "an integer");
        const int64_t i = v.asInt();
        if constexpr (std::is_signed_v<T>) {
            if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                i > static_cast<int64_t>(std::numeric_limits<T>::max()))
                return std::to_string(i) + " does not fit this field";
        } else {
            if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                return std::to_string(i) + " does not fit this field";
        }
        return "";
    }
    static void Apply(T& m, const Value& v, RefResolver&) { m = static_cast<T>(v.asInt()); }
    static Value ToValue(T m) { return Value::Int(static_cast<int64_t>(m)); }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const char* Name() { return "number"; }
    static std::string Check(const Value& v, RefResolver&) {
        if (!v.isNumber()) return Expected(v, "a number");
        return detail::CheckFits<T>(v);
    }
    static void Apply(T& m, const Value& v, RefResolver&) { m = static_cast<T>(v.asNumber()); }
    static Value ToValue(T m) { return Value::Float(static_cast<double>(m)); }
};

template <>
struct FieldTraits<std::string> {
    static const char* Name() { return "text"; }
    static std::string Check(const Value& v, RefResolver&) {
        return v.isString() || v.isNumber() || v.isBool() ? "" : Expected(v, "a text");
    }
    static void Apply(std::string& m, const Value& v, RefResolver&) {
        m = v.isString() ? v.asString() : v.ToString();
    }
    static Value ToValue(const std::string& m) { return Value::String(m); }
};

namespace detail {
template <int N>
std::string CheckNumbers(const Value& v) {
    if (!v.isList() || v.size() != N)
        return "expected a list of " + std::to_string(N) + " numbers, found " +
               (v.isList() ? "a list of " + std::to_string(v.size()) : std::string(v.kindName()));
    for (const Value& e : v.list()) {
        if (!e.isNumber()) return Expected(e, "a number");
        std::string err = CheckFits<float>(e);
        if (!err.empty()) return err;
    }
    return "";
}
// A quaternion [x, y, z, w] must have a length to be made a rotation.
inline std::string CheckQuaternion(const Value& v) {
    std::string err = CheckNumbers<4>(v);
    if (!err.empty()) return err;
    double sq = 0;
    for (const Value& e : v.list()) sq += e.asNumber() * e.asNumber();
    return sq > 1e-12 ? "" : "a zero quaternion is no rotation";
}
template <int N>
Value Numbers(const float* f) {
    Value v = Value::List();
    for (int i = 0; i < N; ++i) v.Push(Value::Float(f[i]));
    return v;
}
}  // namespace detail

template <>
struct FieldTraits<Vec2> {
    static const char* Name() { return "vector2"; }
    static std::string Check(const Value& v, RefResolver&) { return detail::CheckNumbers<2>(v); }
    static void Apply(Vec2& m, const Value& v, RefResolver&) { m = Vec2(v[0].asNumber(), v[1].asNumber()); }
    static Value ToValue(const Vec2& m) { return detail::Numbers<2>(&m.x); }
};

template <>
struct FieldTraits<Vec3> {
    static const char* Name() { return "vector3"; }
    static std::string Check(const Value& v, RefResolver&) { return detail::CheckNumbers<3>(v); }
    static void Apply(Vec3& m, const Value& v, RefResolver&) {
        m = Vec3(v[0].asNumber(), v[1].asNumber(), v[2].asNumber());
    }
    static Value ToValue(const Vec3& m) { return detail::Numbers<3>(&m.x); }
};

// Rotations are written as Euler degrees [x, y, z] or a quaternion [x, y, z, w].
template <>
struct FieldTraits<Quat> {
    static const char* Name() { return "rotation"; }
    static std::string Check(const Value& v, RefResolver&) {
        if (v.isList() && v.size() == 4) return detail::CheckQuaternion(v);
        return detail::CheckNumbers<3>(v);
    }
    static void Apply(Quat& m, const Value& v, RefResolver&) {
        if (v.size() == 4) {
            m = glm::normalize(Quat(float(v[3].asNumber()), float(v[0].asNumber()), float(v[1].asNumber()),
                                    float(v[2].asNumber())));
        } else {
            m = math::Euler(Vec3(v[0].asNumber(), v[1].asNumber(), v[2].asNumber()));
        }
    }
    static Value ToValue(const Quat& m) {
        Vec3 e = math::EulerAngles(m);
        return detail::Numbers<3>(&e.x);
    }
};

// Colours: [r, g, b] or [r, g, b, a], 0..1.
template <>
struct FieldTraits<Color> {
    static const char* Name() { return "colour"; }
    static std::string Check(const Value& v, RefResolver&) {
        if (v.isList() && v.size() == 4) return detail::CheckNumbers<4>(v);
        return detail::CheckNumbers<3>(v);
    }
    static void Apply(Color& m, const Value& v, RefResolver&) {
        m = Color{float(v[0].asNumber()), float(v[1].asNumber()), float(v[2].asNumber()),
                  v.size() == 4 ? float(v[3].asNumber()) : 1.0f};
    }
    static Value ToValue(const Color& m) { return detail::Numbers<4>(&m.r); }
};

// Enumerations list their names once:
//   template <> struct engine::EnumNames<GameModes> { static constexpr std::pair<const char*, GameModes>
//   values[] = {...}; };
template <typename E>
struct EnumNames;

template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* Name() { return "enumeration"; }
    static std::string Check(const Value& v, RefResolver&) {
        if (v.isInt()) return "";
        if (v.isString()) {
            for (const auto& [n, e] : EnumNames<E>::values)
                if (v.asString() == n) return "";
            std::string names;
            for (const auto& [n, e] : EnumNames<E>::values)
                names += (names.empty() ? "" : ", ") + std::string(n);
            return "unknown value \"" + v.asString() + "\" (one of " + names + ")";
        }
        return Expected(v, "a name");
    }
    static void Apply(E& m, const Value& v, RefResolver&) {
        if (v.isInt()) {
            m = static_cast<E>(v.asInt());
            return;
        }
        for (const auto& [n, e] : EnumNames<E>::values)
            if (v.asString() == n) m = e;
    }
    static Value ToValue(E m) {
        for (const auto& [n, e] : EnumNames<E>::values)
            if (e == m) return Value::String(n);
        return Value::Int(static_cast<int64_t>(m));
    }
};

namespace detail {
// {ref: PATH} or {ref: PATH, component: TYPE}; `type` is the component type the field holds
// (null for an object, Transform for a transform).
std::string CheckRefValue(const Value& v, const TypeInfo* type, RefResolver& r);
// Null when the value is null or the target lacks the component.
SceneObject* ResolveRefObject(const Value& v, RefResolver& r);
Component* ResolveRefComponent(const Value& v, const TypeInfo& type, RefResolver& r);
Value RefToValue(const SceneObject* o);
}  // namespace detail

template <>
struct FieldTraits<Ref<SceneObject>> {
    static const char* Name() { return "object reference"; }
    static std::string Check(const Value& v, RefResolver& r) { return detail::CheckRefValue(v, nullptr, r); }
    static void Apply(Ref<SceneObject>& m, const Value& v, RefResolver& r) {
        m = detail::ResolveRefObject(v, r);
    }
    static Value ToValue(const Ref<SceneObject>& m) { return detail::RefToValue(m.Get()); }
};

template <typename T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const char* Name() { return "component reference"; }
    static std::string Check(const Value& v, RefResolver& r) {
        return detail::CheckRefValue(v, &TypeOf<T>(), r);
    }
    static void Apply(Ref<T>& m, const Value& v, RefResolver& r) {
        m = static_cast<T*>(detail::ResolveRefComponent(v, TypeOf<T>(), r));
    }
    static Value ToValue(const Ref<T>& m) { return detail::RefToValue(m ? ObjectOf(*m.Get()) : nullptr); }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static std::string Name() { return std::string("list of ") + FieldTraits<T>::Name(); }
    static std::string Check(const Value& v, RefResolver& r) {
        if (!v.isList()) return Expected(v, "a list");
        for (const Value& e : v.list()) {
            std::string err = FieldTraits<T>::Check(e, r);
            if (!err.empty()) return e.where() + ": " + err;
        }
        return "";
    }
    static void Apply(std::vector<T>& m, const Value& v, RefResolver& r) {
        m.clear();
        m.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) FieldTraits<T>::Apply(m[i], v[i], r);
    }
    static Value ToValue(const std::vector<T>& m) {
        Value v = Value::List();
        for (const T& e : m) v.Push(FieldTraits<T>::ToValue(e));
        return v;
    }
};

// Operation arguments.
enum class ArgKind { None, Bool, Int, Float, String, Object, Component, Transform };
const char* ArgKindName(ArgKind kind);

struct OpArg {
    ArgKind kind = ArgKind::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    Ref<SceneObject> object;
    Ref<Component> component;
};

template <typename P, typename = void>
struct OpArgTraits;
template <>
struct OpArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static const TypeInfo* ComponentType() { return nullptr; }
    static bool From(const OpArg& a) { return a.b; }
};
template <>
struct OpArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static const TypeInfo* ComponentType() { return nullptr; }
    static int From(const OpArg& a) { return a.i; }
};
template <>
struct OpArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static const TypeInfo* ComponentType() { return nullptr; }
    static float From(const OpArg& a) { return a.f; }
};
template <>
struct OpArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const TypeInfo* ComponentType() { return nullptr; }
    static const std::string& From(const OpArg& a) { return a.s; }
};
template <>
struct OpArgTraits<SceneObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static const TypeInfo* ComponentType() { return nullptr; }
    static SceneObject* From(const OpArg& a) { return a.object.Get(); }
};
template <>
struct OpArgTraits<Transform*> {
    static constexpr ArgKind kind = ArgKind::Transform;
    static const TypeInfo* ComponentType() { return &TypeOf<Transform>(); }
    static Transform* From(const OpArg& a) { return TransformOfComponent(a.component.Get()); }
};
template <typename T>
struct OpArgTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>>> {
    static constexpr ArgKind kind = ArgKind::Component;
    static const TypeInfo* ComponentType() { return &TypeOf<T>(); }
    static T* From(const OpArg& a) { return static_cast<T*>(a.component.Get()); }
};

}  // namespace engine
