#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class SceneObject;
class Transform;
struct TypeInfo;
class Collider;
struct Collision;
struct MoverHit;
struct PointerEvent;

// The base of everything attached to a scene object. Override only the hooks you need; the
// engine calls them in the order its frame defines.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& gameObject() const { return *_object; }
    Transform& transform() const;
    const TypeInfo& type() const { return *_type; }
    std::string path() const;  // "Root/Child" of its object, for messages

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool started() const { return _started; }
    bool destroyed() const { return _destroyed; }

    template <typename T>
    T* GetComponent() const;

    // Sequences end when the object goes inactive or the component is destroyed.
    void StartSequence(std::string_view name, Sequence sequence);
    void StopSequence(std::string_view name);
    void StopAllSequences();
    // Calls a registered operation of this component by name after `seconds` of game time.
    // Survives deactivation; ends with the component.
    void CallLater(std::string_view operation, double seconds);
    void CancelCallLater();

    // Hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnMoverHit(const MoverHit&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    SceneObject* _object = nullptr;
    const TypeInfo* _type = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    long _enabledInPass = -1;     // the update pass (frame) during which it was last enabled
    bool _destroyed = false;
};

}  // namespace engine
