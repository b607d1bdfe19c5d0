/*
 * Keeps an object's components and decides when their hooks run. A change of state enters through
 * UpdateActiveInHierarchy, passes down the tree in PropagateActive and reaches the components
 * through RunActivation. The flags _created and _enabledCalled make OnCreate run once and pair
 * each OnDisable with an earlier OnEnable. Destroy marks and queues an object; its hooks run
 * later, when the scene tears it down.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
void CallCreate(Component& c) {
    c.OnCreate();
}
void CallEnable(Component& c) {
    c.OnEnable();
}
void CallDisable(Component& c) {
    c.OnDisable();
}
}  // namespace

// The transform is the first component and Destroy refuses to remove it alone, so _transform can
// be used without a null check.
SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {
    auto t = std::make_unique<Transform>();
    _transform = t.get();
    t->_object = this;
    t->_type = &TypeOf<Transform>();
    _components.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string tag) {
    _tag = std::move(tag);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::invalid_argument("layer must be 0..31");
    _layer = layer;
}

std::string SceneObject::path() const {
    std::string p = _name;
    for (Transform* t = _transform->parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._object = this;
    const TypeInfo* type = TypeRegistry::Get().TryForType(typeid(c));
    c._type = type ? type : &TypeRegistry::Get().ForType(typeid(c));
    _components.push_back(std::move(component));
    if (_scene) _scene->MarkHierarchyChanged();
    if (_activeInHierarchy) ActivateComponent(c);
    return c;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    Transform* t = _transform->Find(name);
    return t ? &t->gameObject() : nullptr;
}

void SceneObject::ActivateComponent(Component& c) {
    if (c._destroyed) return;
    if (!c._created) {
        c._created = true;
        Engine::Guard(c, "OnCreate", CallCreate);
    }
    // OnCreate may have switched things off again.
    if (c._enabled && !c._enabledCalled && _activeInHierarchy && !c._destroyed) {
        // Set before the hook, so a hook that leads back here cannot cause a second OnEnable.
        c._enabledCalled = true;
        c._enabledInPass = Engine::UpdatePass();
        if (!c._started) Engine::NoteStartPending();
        Engine::Guard(c, "OnEnable", CallEnable);
    }
}

void SceneObject::DeactivateComponent(Component& c) {
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    Engine::Guard(c, "OnDisable", CallDisable);
}

bool SceneObject::activeAsAuthored() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    UpdateActiveInHierarchy();
}

void SceneObject::UpdateActiveInHierarchy() {
    Transform* p = _transform->parent();
    bool parentActive = p ? p->gameObject()._activeInHierarchy : true;
    PropagateActive(parentActive);
}

void SceneObject::PropagateActive(bool parentActive) {
    bool now = _live && _activeSelf && parentActive && !_destroyPending;
    // Nothing below can change when this object's state stays the same, so the walk stops.
    // Switching on a child of an inactive parent therefore runs no hooks.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    RunActivation(now);
    // Hooks may reorder children: walk a copy.
    std::vector<Transform*> kids = _transform->children();
    // A child that a hook moved to another parent is skipped. The current flag is passed rather
    // than now, because a hook may have switched this object off again.
    for (Transform* k : kids)
        if (k->parent() == _transform) k->gameObject().PropagateActive(_activeInHierarchy);
}

void SceneObject::RunActivation(bool becameActive) {
    if (!becameActive) {
        // Sequences end with their object's activity.
        for (size_t i = 0; i < _components.size(); ++i)
            SequenceScheduler::Current().StopAll(_components[i]->id());
    }
    // Walks by index because a hook may add components, and a growing vector would invalidate
    // iterators. One added while active has already been woken, so its visit here does nothing.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (becameActive) {
            // A hook has switched the object off, and that nested call has already disabled what
            // was enabled.
            if (!_activeInHierarchy) return;
            ActivateComponent(c);
        } else {
            DeactivateComponent(c);
        }
    }
}

void SceneObject::MarkDestroy() {
    _destroyPending = true;
    for (Transform* k : _transform->children()) k->gameObject().MarkDestroy();
}

void SceneObject::Destroy(SceneObject& object) {
    // MarkDestroy flags the whole subtree, so destroying the object again, or a child of it,
    // queues nothing more.
    if (object._destroyPending) return;
    object.MarkDestroy();
    Engine::Current().QueueDestroy(object);
}

void SceneObject::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("{}: a transform cannot be destroyed on its own", component.path());
        return;
    }
    if (component._destroyed) return;
    Engine::Current().QueueDestroy(component);
}

}  // namespace engine
