#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Active by its own flag and every parent's: what activeInHierarchy will be once the scene
    // is live (a scene checked without being brought to life reads this).
    bool activeAsAuthored() const;
    // Takes effect at once: the enable or disable hooks of the subtree run in hierarchy order.
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }
    std::string path() const;
    bool destroyPending() const { return _destroyPending; }

    // Components.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;  // depth first, self first
    template <typename T>
    T* GetComponentInParent() const;  // self, then up
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    SceneObject* FindChild(std::string_view name) const;  // direct child by name

    // Deferred to the end of the frame; takes the subtree with it.
    static void Destroy(SceneObject& object);
    static void Destroy(Component& component);

private:
    friend class Scene;
    friend class Transform;
    friend class Engine;
    friend class Component;
    void UpdateActiveInHierarchy();
    void PropagateActive(bool parentActive);
    void RunActivation(bool becameActive);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void MarkDestroy();

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // false until the scene brings it to life
    bool _destroyPending = false;
    bool _live = false;  // its scene has been activated; hooks may run
    Transform* _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <typename T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

template <typename T, typename... Args>
T& SceneObject::AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : _transform->children())
        if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents(out);
    for (Transform* c : _transform->children()) c->gameObject().GetComponentsInChildren(out, includeInactive);
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (Transform* t = _transform; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
