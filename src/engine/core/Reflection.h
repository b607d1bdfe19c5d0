#pragma once
// Component types register their name, factory, scene-set fields and callable operations.
//
//   void Door::Reflect(engine::TypeBuilder<Door>& t) {
//       t.Field("openAngle", &Door::openAngle);
//       t.Op("Unlock", &Door::Unlock);
//   }
//   ZV_COMPONENT(Door, engine::Component)
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldContract.h"
#include "engine/core/FieldTraits.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages: "float", "list of text", ...
    std::function<std::string(const Value&, RefResolver&)> check;
    std::function<void(Component&, const Value&, RefResolver&)> apply;
    std::function<Value(const Component&)> get;
    FieldContract contract;
    // Run-time state, not a tunable: playtests read (and drive) it; scene files cannot set it.
    bool state = false;
};

enum class AnimatorParamKind { Bool, Trigger, Float };
const char* AnimatorParamKindName(AnimatorParamKind kind);

// An animator parameter a component sets on the Animator of its own object; `zevivor check`
// looks for it in that animator's controller.
struct AnimatorParamUse {
    std::string name;
    AnimatorParamKind kind;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    const TypeInfo* argType = nullptr;  // the component type of a component argument
    bool hostCallback = false;
    // A text argument that must be one of these (a state's name, say): checked where the scene
    // writes it.
    std::vector<std::string> choices;
    std::function<void(Component&, const OpArg&)> call;
    // A static operation of the type: `call` ignores its component, and this runs it without one.
    std::function<void(const OpArg&)> callStatic;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> factory;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<AnimatorParamUse> animatorParams;
    std::vector<const TypeInfo*> requiredComponents;  // on the same object
    std::function<bool(const Component&)> isInstance;
    // Whether the type overrides these hooks; types nobody registered are assumed to.
    bool hasUpdate = true;
    bool hasFixedUpdate = true;

    const FieldInfo* FindField(std::string_view n) const;
    // Every field of the type and its bases, the base's first.
    std::vector<const FieldInfo*> AllFields() const;
    const OpInfo* FindOp(std::string_view n) const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    const TypeInfo* Find(std::string_view name) const;
    TypeInfo& ForType(std::type_index type);  // created empty on first use
    const TypeInfo* TryForType(std::type_index type) const;
    void Publish(TypeInfo& info);  // makes it findable by name
    std::vector<const TypeInfo*> All() const;

    template <typename T>
    static TypeInfo& Of() {
        static TypeInfo& info = Get().ForType(typeid(T));
        return info;
    }

private:
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> _byType;
    std::unordered_map<std::string, TypeInfo*> _byName;
};

template <typename T>
const TypeInfo& TypeOf() {
    return TypeRegistry::Of<T>();
}

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <typename M>
    FieldSpec Field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = FieldTraits<M>::Name();
        f.check = [](const Value& v, RefResolver& r) { return FieldTraits<M>::Check(v, r); };
        f.apply = [member](Component& c, const Value& v, RefResolver& r) {
            FieldTraits<M>::Apply(static_cast<T&>(c).*member, v, r);
        };
        f.get = [member](const Component& c) {
            return FieldTraits<M>::ToValue(static_cast<const T&>(c).*member);
        };
        _info.fields.push_back(std::move(f));
        return FieldSpec(_info.fields.back().contract);
    }

    // Run-time state that playtests read and drive, which a scene file may not set.
    template <typename M>
    void State(std::string name, M T::*member) {
        Field(std::move(name), member);
        _info.fields.back().state = true;
    }

    // A field behind accessors.
    template <typename G, typename S>
    FieldSpec Property(std::string name, G getter, S setter) {
        using M = std::decay_t<std::invoke_result_t<G, const T&>>;
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = FieldTraits<M>::Name();
        f.check = [](const Value& v, RefResolver& r) { return FieldTraits<M>::Check(v, r); };
        f.apply = [setter](Component& c, const Value& v, RefResolver& r) {
            M m{};
            FieldTraits<M>::Apply(m, v, r);
            std::invoke(setter, static_cast<T&>(c), m);
        };
        f.get = [getter](const Component& c) {
            return FieldTraits<M>::ToValue(std::invoke(getter, static_cast<const T&>(c)));
        };
        _info.fields.push_back(std::move(f));
        return FieldSpec(_info.fields.back().contract);
    }
    // Run-time state behind accessors.
    template <typename G, typename S>
    void StateProperty(std::string name, G getter, S setter) {
        Property(std::move(name), getter, setter);
        _info.fields.back().state = true;
    }

    // Run-time state the component works out itself: readable by playtests, settable by nobody.
    template <typename G>
    void ReadOnlyState(std::string name, G getter) {
        using M = std::decay_t<std::invoke_result_t<G, const T&>>;
        const std::string field = _info.name + "." + name;
        StateProperty(std::move(name), getter, [field](T&, const M&) {
            throw std::logic_error(field + " is worked out at run time and cannot be set");
        });
    }

    // An animator parameter this component sets on its object's Animator.
    TypeBuilder& SetsAnimatorParam(std::string name, AnimatorParamKind kind) {
        _info.animatorParams.push_back(AnimatorParamUse{std::move(name), kind});
        return *this;
    }

    // A component this one cannot work without, on its own object (`zevivor check` says so).
    template <typename C>
    TypeBuilder& Requires() {
        _info.requiredComponents.push_back(&TypeRegistry::Of<C>());
        return *this;
    }

    template <typename R, typename... A>
    TypeBuilder& Op(std::string name, R (T::*method)(A...)) {
        _info.ops.push_back(MakeOp<R, A...>(std::move(name), method, false));
        return *this;
    }
    // The texts the last operation's argument may take.
    TypeBuilder& Choices(std::vector<std::string> choices) {
        _info.ops.back().choices = std::move(choices);
        return *this;
    }
    // A static operation of the type (GameManager.Retry): playtests call it with no object.
    template <typename R, typename... A>
    TypeBuilder& StaticOp(std::string name, R (*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        OpInfo op;
        op.name = std::move(name);
        if constexpr (sizeof...(A) == 0) {
            op.callStatic = [fn](const OpArg&) { fn(); };
        } else {
            using P = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            op.arg = OpArgTraits<P>::kind;
            op.argType = OpArgTraits<P>::ComponentType();
            op.callStatic = [fn](const OpArg& a) { fn(OpArgTraits<P>::From(a)); };
        }
        op.call = [run = op.callStatic](Component&, const OpArg& a) { run(a); };
        _info.ops.push_back(std::move(op));
        return *this;
    }
    // An operation the host activity may call back by name.
    template <typename R, typename... A>
    TypeBuilder& HostCallback(std::string name, R (T::*method)(A...)) {
        _info.ops.push_back(MakeOp<R, A...>(std::move(name), method, true));
        return *this;
    }

private:
    template <typename R, typename... A>
    static OpInfo MakeOp(std::string name, R (T::*method)(A...), bool host) {
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        OpInfo op;
        op.name = std::move(name);
        op.hostCallback = host;
        if constexpr (sizeof...(A) == 0) {
            op.call = [method](Component& c, const OpArg&) { (static_cast<T&>(c).*method)(); };
        } else {
            using P = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            op.arg = OpArgTraits<P>::kind;
            op.argType = OpArgTraits<P>::ComponentType();
            op.call = [method](Component& c, const OpArg& a) {
                (static_cast<T&>(c).*method)(OpArgTraits<P>::From(a));
            };
        }
        return op;
    }
    TypeInfo& _info;
};

namespace detail {
template <typename T, typename Base>
struct Registrar {
    explicit Registrar(const char* name) {
        TypeInfo& info = TypeRegistry::Of<T>();
        info.name = name;
        if constexpr (!std::is_same_v<Base, Component>) info.base = &TypeRegistry::Of<Base>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.factory = [] { return std::unique_ptr<Component>(new T()); };
        info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        // &T::Update names Component's own when T does not override it.
        info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        TypeBuilder<T> builder(info);
        if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
        TypeRegistry::Get().Publish(info);
    }
};
}  // namespace detail

}  // namespace engine

#define ZV_CONCAT_INNER(a, b) a##b
#define ZV_CONCAT(a, b) ZV_CONCAT_INNER(a, b)
// Registers a component type under its own name. Put it in the type's .cpp file.
#define ZV_COMPONENT(Type, Base) \
    static const ::engine::detail::Registrar<Type, Base> ZV_CONCAT(zvRegistrar_, __LINE__){#Type};
#define ZV_COMPONENT_NAMED(Type, Base, Name) \
    static const ::engine::detail::Registrar<Type, Base> ZV_CONCAT(zvRegistrar_, __LINE__){Name};
