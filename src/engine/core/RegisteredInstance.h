#pragma once
// The one registered object of a type: a per-scene service (the window manager, the input hub,
// the message line) or a persistent front. A registered object whose scene object has been
// destroyed counts as none, so a new scene's service registers cleanly.
//
//   static inline engine::RegisteredInstance<WindowManager> instance{engine::InstancePolicy::NewestWins};
//   void WindowManager::OnCreate() { instance.Register(*this); }
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"

namespace engine {

enum class InstancePolicy {
    NewestWins,  // a later registration replaces a live earlier one
    FirstStays,  // a live earlier one stays; the later is refused
};

template <typename T>
class RegisteredInstance {
public:
    explicit RegisteredInstance(InstancePolicy policy) : _policy(policy) {}

    struct Registration {
        bool registered;  // `candidate` is now the instance
        bool hadLive;     // a live instance was registered before
    };
    Registration Register(T& candidate) {
        const bool hadLive = _ref.Get() != nullptr && _ref.Get() != &candidate;
        if (hadLive && _policy == InstancePolicy::FirstStays) return {false, true};
        _ref = &candidate;
        return {true, hadLive};
    }
    T* Get() const { return _ref.Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // The instance, or std::logic_error("no WHAT in the scene").
    T& Require(const char* what) const {
        T* t = Get();
        if (!t) throw std::logic_error(std::string("no ") + what + " in the scene");
        return *t;
    }
    void Clear() { _ref = Ref<T>(); }

private:
    Ref<T> _ref;
    InstancePolicy _policy;
};

}  // namespace engine
