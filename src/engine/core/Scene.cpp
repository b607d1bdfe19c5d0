/*
 * Builds, searches, moves and tears down a tree of objects. _objects holds ownership in no
 * meaningful order, while _roots and the child lists of the transforms give the order that
 * searches and hooks follow. Activate sets _live on the scene and its objects, then wakes them
 * root by root; objects created later copy the flag. DestroyNow runs disable hooks, then destroy
 * hooks, and then unlinks the subtree and frees it through Detach.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
void CallDestroy(Component& c) {
    c.OnDestroy();
}
}  // namespace

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    Unload();
}

// The parent's scene wins over this one, so the new object may be owned elsewhere. It must be
// linked and have its _live flag before UpdateActiveInHierarchy, which reads both to decide
// whether it wakes.
SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *owned;
    _objects.push_back(std::move(owned));
    if (parent) {
        o._scene = parent->scene();
        if (o._scene != this) {
            // Children live in their parent's scene.
            auto moved = std::move(_objects.back());
            _objects.pop_back();
            o._scene->_objects.push_back(std::move(moved));
        }
        o._transform->_parent = &parent->transform();
        parent->transform()._children.push_back(o._transform);
        o._scene->MarkHierarchyChanged();
    } else {
        AddRoot(o);
    }
    o._live = o._scene->_live;
    o.UpdateActiveInHierarchy();
    return o;
}

void Scene::AddRoot(SceneObject& o) {
    _roots.push_back(&o);
    MarkHierarchyChanged();
}

void Scene::RemoveRoot(SceneObject& o) {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), &o), _roots.end());
    MarkHierarchyChanged();
}

// The index is clamped after the removal: with roots A, B, C, moving A to 5 finds two roots left,
// clamps to 2 and gives B, C, A.
void Scene::SetRootIndex(SceneObject& o, size_t index) {
    RemoveRoot(o);
    _roots.insert(_roots.begin() + static_cast<long>(std::min(index, _roots.size())), &o);
}

size_t Scene::RootIndex(const SceneObject& o) const {
    return static_cast<size_t>(std::find(_roots.begin(), _roots.end(), &o) - _roots.begin());
}

void Scene::MarkHierarchyChanged() {
    // The counter is shared by all scenes, so two changes never get the same version, even in
    // different scenes.
    static uint64_t counter = 1;
    _hierarchyVersion = ++counter;
}

SceneObject* Scene::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // For "A/B/C", root A is matched first, then rest goes from "B/C" to "C". Roots may share a
    // name, so a path that breaks off under one is tried under the next.
    for (SceneObject* r : _roots) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        SceneObject* cur = r;
        std::string_view rest = path.substr(slash + 1);
        while (cur) {
            size_t s = rest.find('/');
            cur = cur->FindChild(rest.substr(0, s));
            if (s == std::string_view::npos) break;
            rest = rest.substr(s + 1);
        }
        if (cur) return cur;
    }
    return nullptr;
}

static SceneObject* FindTagIn(SceneObject& o, std::string_view tag) {
    // An inactive object ends the search of its branch, since nothing below it counts as active.
    if (!o.activeInHierarchy()) return nullptr;
    if (o.CompareTag(tag)) return &o;
    for (Transform* c : o.transform().children())
        if (SceneObject* f = FindTagIn(c->gameObject(), tag)) return f;
    return nullptr;
}

static void FindAllTagIn(SceneObject& o, std::string_view tag, std::vector<SceneObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.CompareTag(tag)) out.push_back(&o);
    for (Transform* c : o.transform().children()) FindAllTagIn(c->gameObject(), tag, out);
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (SceneObject* r : _roots)
        if (SceneObject* f = FindTagIn(*r, tag)) return f;
    return nullptr;
}

void Scene::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    for (SceneObject* r : _roots) FindAllTagIn(*r, tag, out);
}

static void Collect(const SceneObject& o, std::vector<Component*>& out) {
    for (const auto& c : o.components()) out.push_back(c.get());
    for (Transform* k : o.transform().children()) Collect(k->gameObject(), out);
}

void Scene::CollectComponents(std::vector<Component*>& out) const {
    for (SceneObject* r : _roots) Collect(*r, out);
}

void Scene::Activate() {
    if (_live) return;
    _live = true;
    // Every object gets the flag before the first hook runs, so a hook can already wake an object
    // under a later root. The roots are copied because hooks may change the list.
    for (auto& o : _objects) o->_live = true;
    std::vector<SceneObject*> roots = _roots;
    for (SceneObject* r : roots) r->UpdateActiveInHierarchy();
}

// Moves ownership of the object and, by recursion, its children, which have a parent and so stay
// out of both root lists. No hooks run here, and the active state is not recomputed.
void Scene::MoveObjectTo(SceneObject& o, Scene& other) {
    if (&other == this) return;
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](auto& p) { return p.get() == &o; });
    if (it == _objects.end()) return;
    other._objects.push_back(std::move(*it));
    _objects.erase(it);
    o._scene = &other;
    if (!o.transform().parent()) {
        RemoveRoot(o);
        other.AddRoot(o);
    }
    for (Transform* k : o.transform().children()) MoveObjectTo(k->gameObject(), other);
    other.MarkHierarchyChanged();
    MarkHierarchyChanged();
    o._live = other._live;
}

std::unique_ptr<SceneObject> Scene::Detach(SceneObject& o) {
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](auto& p) { return p.get() == &o; });
    if (it == _objects.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    *it = std::move(_objects.back());
    _objects.pop_back();
    return owned;
}

// Parents go before children. _destroyed is set before the hook so that it cannot run twice, and a
// component that never had OnCreate gets the flag without OnDestroy.
void Scene::RunDestroyHooks(SceneObject& o) {
    for (auto& c : o.components())
        if (c->_created && !c->_destroyed) {
            c->_destroyed = true;
            Engine::Guard(*c, "OnDestroy", CallDestroy);
        } else {
            c->_destroyed = true;
        }
    for (Transform* k : o.transform().children()) RunDestroyHooks(k->gameObject());
}

void Scene::CancelAll(SceneObject& o) {
    for (auto& c : o.components()) {
        SequenceScheduler::Current().StopAll(c->id());
        SequenceScheduler::Current().CancelCalls(c->id());
    }
    for (Transform* k : o.transform().children()) CancelAll(k->gameObject());
}

void Scene::DestroyNow(SceneObject& o) {
    // Disable hooks first (as for a deactivation), then destroy hooks, then free.
    o._destroyPending = true;
    o.PropagateActive(false);
    RunDestroyHooks(o);
    // Comes after the hooks so that sequences and calls they start are stopped too.
    CancelAll(o);
    if (Transform* p = o.transform().parent()) {
        auto& sib = p->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), &o.transform()), sib.end());
    } else {
        RemoveRoot(o);
    }
    // Free children first, deepest last-in; they may still point at their parent.
    std::vector<SceneObject*> stack{&o};
    // Holds parents before their children, so the reverse walk frees children first: for A with
    // children B and C it is A, C, B, freed as B, C, A.
    std::vector<SceneObject*> order;
    while (!stack.empty()) {
        SceneObject* cur = stack.back();
        stack.pop_back();
        order.push_back(cur);
        for (Transform* k : cur->transform().children()) stack.push_back(&k->gameObject());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Scene* owner = (*it)->scene();
        auto owned = owner->Detach(**it);
        owned.reset();
    }
    MarkHierarchyChanged();
}

void Scene::Unload() {
    // Roots in reverse, so that later objects go first.
    while (!_roots.empty()) DestroyNow(*_roots.back());
    _objects.clear();
    _live = false;
}

}  // namespace engine
