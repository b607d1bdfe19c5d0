#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

// A scene owns its objects. Roots are kept in order; the hierarchy order (depth first through
// the roots) is the order of every per-frame hook.
class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    const std::string& file() const { return _file; }
    void SetFile(std::string file) { _file = std::move(file); }

    // A new object, inactive in the hierarchy until the scene is live; once live, it comes to
    // life at once (created and enabled hooks) if it is active.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

    const std::vector<SceneObject*>& roots() const { return _roots; }
    size_t objectCount() const { return _objects.size(); }

    SceneObject* Find(std::string_view path) const;        // "A/B/C" from a root
    SceneObject* FindWithTag(std::string_view tag) const;  // first active, hierarchy order
    void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    template <typename T>
    T* FindComponent(bool includeInactive = false) const;
    template <typename T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const;

    // Runs the created and enabled hooks of every active object, in hierarchy order.
    void Activate();
    bool live() const { return _live; }
    // Destroys every object at once, with their disable and destroy hooks.
    void Unload();

    // Appends every component, hierarchy order, to out.
    void CollectComponents(std::vector<Component*>& out) const;
    uint64_t hierarchyVersion() const { return _hierarchyVersion; }
    void MarkHierarchyChanged();

private:
    friend class SceneObject;
    friend class Transform;
    friend class Engine;
    void AddRoot(SceneObject& o);
    void RemoveRoot(SceneObject& o);
    void SetRootIndex(SceneObject& o, size_t index);
    size_t RootIndex(const SceneObject& o) const;
    void MoveObjectTo(SceneObject& o, Scene& other);
    std::unique_ptr<SceneObject> Detach(SceneObject& o);
    void DestroyNow(SceneObject& o);
    static void RunDestroyHooks(SceneObject& o);
    static void CancelAll(SceneObject& o);

    std::string _name;
    std::string _file;
    int _buildIndex;
    bool _live = false;
    uint64_t _hierarchyVersion = 1;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _roots;
};

template <typename T>
T* Scene::FindComponent(bool includeInactive) const {
    for (SceneObject* r : _roots)
        if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void Scene::FindComponents(std::vector<T*>& out, bool includeInactive) const {
    for (SceneObject* r : _roots) r->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
