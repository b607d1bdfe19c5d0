/*
 * Drives the game one frame at a time: Frame() advances the clock, then runs modules, component
 * hooks, sequences, physics steps, queued destroys and a requested scene load in a fixed order.
 * QueueDestroy() and LoadScene() only record what is wanted, so hooks can call them while the
 * component lists are being walked. Those lists are rebuilt from the active and persistent scenes
 * when HierarchyKey() no longer matches the remembered key. One engine exists at a time, reached
 * through Current().
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;

void CallDestroy(Component& c) {
    c.OnDestroy();
}
}  // namespace

Engine::Engine() {
    // Thrown before g_engine is touched, and a constructor that throws runs no destructor, so the
    // engine already running stays registered.
    if (g_engine) throw std::logic_error("only one engine may run at a time");
    g_engine = this;
    Time::s = Time::State{};
    _active = std::make_unique<Scene>("Untitled");
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    _active->Activate();
    _persistent->Activate();
}

Engine::~Engine() {
    // Both scenes unload while g_engine is still set, so code that runs during the unload can
    // still reach Current().
    _active->Unload();
    _persistent->Unload();
    _sequences.Clear();
    g_engine = nullptr;
}

Engine& Engine::Current() {
    if (!g_engine) throw std::logic_error("no engine is running");
    return *g_engine;
}

bool Engine::HasCurrent() {
    return g_engine != nullptr;
}

void Engine::ReportHookError(Component& c, const char* hook, const char* what) {
    Log::Error("{} ({}) {}: {}", c.path(), c.type().name, hook, what);
}

uint64_t Engine::HierarchyKey() const {
    // Scaling one version keeps equal changes in both scenes from cancelling out: a plain xor
    // gives 0 for versions 2 and 2 and again for 3 and 3. Here 2 and 3 give 2000006 ^ 3 = 2000005.
    return _active->hierarchyVersion() * 1000003u ^ _persistent->hierarchyVersion();
}

void Engine::SetFixedDeltaTime(float dt) {
    // The negated test also refuses NaN. A step of zero would keep the loop in RunPhysics() from
    // ever ending.
    if (!(dt > 0)) throw std::invalid_argument("fixed step must be positive");
    Time::s.fixedDeltaTime = dt;
}

void Engine::Frame(double realDt) {
    Time::State& t = Time::s;
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(realDt);
    t.realDeltaTime = realDt;
    t.unscaledTime += realDt;
    // The cap comes before the scale and bounds how many physics steps a slow frame can cause.
    // With the default cap of a third of a second, a 2 s frame at timeScale 0.5 adds about 0.167 s
    // of game time, while unscaled time takes the full 2 s.
    double scaled = std::min(realDt, static_cast<double>(_maxDeltaTime)) * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;
    _accumulator += scaled;

    for (EngineModule* m : _modules) m->BeginFrame();
    RunUpdates();
    _sequences.ResumeFrameWaits();
    RunPhysics();
    _sequences.ResumeEndOfFrame();
    // Destroys run before the scene load, so what was queued this frame is handled while its scene
    // is still in place. EndFrame() and Draw() then already see the new scene.
    ProcessDestroys();
    ProcessSceneLoad();
    for (EngineModule* m : _modules) m->EndFrame();
    for (EngineModule* m : _modules) m->Draw();
    ++_framesRun;
}

void Engine::RefreshUpdateList() {
    const uint64_t key = HierarchyKey();
    if (key == _updateListKey) return;
    _updateListKey = key;
    _components.clear();
    // Persistent components are collected first, so in each pass they run ahead of those of the
    // active scene.
    _persistent->CollectComponents(_components);
    _active->CollectComponents(_components);
    // Only components whose type has the hook take part in its pass.
    _updateList.clear();
    _fixedList.clear();
    for (Component* c : _components) {
        if (c->type().hasUpdate) _updateList.push_back(c);
        if (c->type().hasFixedUpdate) _fixedList.push_back(c);
    }
    // A rebuilt list may hold components that have not started yet, so the next update pass has to
    // scan for them.
    s_startsPending = true;
}

void Engine::RunUpdates() {
    RefreshUpdateList();
    // Components added during this pass are not in the list; they start next frame. Destroys
    // are deferred, so every pointer here stays valid for the whole frame.
    if (s_startsPending) {
        // Cleared before the scan, so that a component activated by a Start hook can raise the
        // flag again for the next frame.
        s_startsPending = false;
        const size_t all = _components.size();
        for (size_t i = 0; i < all; ++i) {
            Component& c = *_components[i];
            if (!c._started && c.isActiveAndEnabled()) {
                // Set before the call: a Start that throws is logged by Guard() and not tried
                // again.
                c._started = true;
                Guard(c, "Start", [](Component& x) { x.Start(); });
            }
        }
    }
    // A component switched on during the pass (by an earlier one's update) first updates in the
    // next frame, whether or not it has started before: one rule, whatever its place in the order.
    s_updatePass = Time::frameCount();
    const size_t n = _updateList.size();
    for (size_t i = 0; i < n; ++i) {
        Component& c = *_updateList[i];
        // Tested at each component's turn, because an earlier Update may have disabled it or
        // queued its destroy.
        if (c._started && c.isActiveAndEnabled() && c._enabledInPass != s_updatePass)
            Guard(c, "Update", [](Component& x) { x.Update(); });
    }
    s_updatePass = -1;
}

// Spends the accumulated game time in whole fixed steps and carries the rest over. With a step of
// 0.02 s, 0.05 s gives two steps and leaves about 0.01 s for the next frame; a short frame may run
// none.
void Engine::RunPhysics() {
    const float step = Time::s.fixedDeltaTime;
    // Small slack so that 0.02 s frames give exactly one step each.
    while (_accumulator + 1e-7 >= step) {
        _accumulator -= step;
        Time::s.inPhysicsStep = true;
        // Repeated for each step, since hooks and collision callbacks of the step before may have
        // changed the hierarchy.
        RefreshUpdateList();
        const size_t n = _fixedList.size();
        for (size_t i = 0; i < n; ++i) {
            Component& c = *_fixedList[i];
            if (c._started && c.isActiveAndEnabled())
                Guard(c, "FixedUpdate", [](Component& x) { x.FixedUpdate(); });
        }
        for (EngineModule* m : _modules) m->PhysicsStep(step);
        // A separate loop, so that every module has finished its step before the first callback
        // runs.
        for (EngineModule* m : _modules) m->AfterPhysicsStep();
        Time::s.inPhysicsStep = false;
    }
    // The slack can start a step slightly early: about 0.01999995 s still passes for 0.02 and
    // leaves roughly -0.00000005, which is dropped here.
    if (_accumulator < 0) _accumulator = 0;
}

void Engine::QueueDestroy(SceneObject& object) {
    // Ids are queued instead of pointers, so an entry whose object has gone by the time the queue
    // is processed is just skipped.
    _destroyObjects.push_back(object.id());
}

void Engine::QueueDestroy(Component& component) {
    // Marked at once, so isActiveAndEnabled() turns false and the component gets no further
    // updates, although it exists until ProcessDestroys().
    component._destroyed = true;
    _destroyComponents.push_back(component.id());
}

void Engine::ProcessDestroys() {
    if (_destroyComponents.empty() && _destroyObjects.empty()) return;
    // Destroy hooks may destroy more: keep going until the lists are empty.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        std::vector<ObjectId> comps;
        // The swap empties the queue before any hook runs; whatever the hooks add lands in the
        // fresh queue and is taken by the next round of the outer loop.
        comps.swap(_destroyComponents);
        for (ObjectId id : comps) {
            auto* c = dynamic_cast<Component*>(Object::Find(id));
            if (!c) continue;
            SceneObject& o = c->gameObject();
            // The order matters: the component is deactivated, gets OnDestroy if it was created,
            // and loses its sequences and delayed calls while it still exists. Erasing its owning
            // pointer comes last, and c must not be used after that.
            o.DeactivateComponent(*c);
            if (c->_created) Guard(*c, "OnDestroy", CallDestroy);
            _sequences.StopAll(id);
            _sequences.CancelCalls(id);
            auto& list = o._components;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            if (o.scene()) o.scene()->MarkHierarchyChanged();
        }
        std::vector<ObjectId> objs;
        objs.swap(_destroyObjects);
        for (ObjectId id : objs) {
            auto* o = dynamic_cast<SceneObject*>(Object::Find(id));
            if (!o || !o->scene()) continue;
            o->scene()->DestroyNow(*o);
        }
    }
    _updateListKey = 0;  // pointers may be stale
    RefreshUpdateList();
}

void Engine::SetBuildList(std::vector<BuildEntry> list) {
    _buildList = std::move(list);
}

int Engine::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < _buildList.size(); ++i)
        if (_buildList[i].name == name) return static_cast<int>(i);
    return -1;
}

void Engine::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) throw std::out_of_range("scene \"" + std::string(name) + "\" is not in the build list");
    _pendingLoad = index;
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size()))
        throw std::out_of_range("build index " + std::to_string(buildIndex) + " is not in the build list");
    // Only one request is kept, so a later one in the same frame replaces an earlier one.
    _pendingLoad = buildIndex;
}

void Engine::LoadSceneNow(std::string_view name) {
    LoadScene(name);
    ProcessSceneLoad();
}

void Engine::ProcessSceneLoad() {
    if (_pendingLoad < 0) return;
    int index = _pendingLoad;
    // Cleared before building, so a failed load is not retried every frame and a request made
    // during the load waits for its own turn.
    _pendingLoad = -1;
    if (!_builder) throw std::logic_error("no scene builder installed");
    // Build first: a broken scene file leaves the current scene running.
    std::unique_ptr<Scene> next;
    try {
        next = _builder(_buildList[static_cast<size_t>(index)], index);
    } catch (const std::exception& e) {
        Log::Error("loading scene {} failed: {}", _buildList[static_cast<size_t>(index)].name, e.what());
        return;
    }
    SetActiveScene(std::move(next));
}

void Engine::SetActiveScene(std::unique_ptr<Scene> scene) {
    // Modules hear of the unload while the old scene is still intact, and of the load only once
    // the new one is active.
    for (EngineModule* m : _modules) m->OnSceneUnloading(*_active);
    _active->Unload();
    _active = std::move(scene);
    // Forces a rebuild even if the new scene's version happens to produce the same key; the lists
    // still point into the old scene.
    _updateListKey = 0;
    _active->Activate();
    for (EngineModule* m : _modules) m->OnSceneLoaded(*_active);
    Log::Info("scene {} loaded", _active->name());
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    // The whole tree moves, not just the given object, so calling this on a child takes its
    // parents along.
    Transform* root = object.transform().root();
    root->gameObject().scene()->MoveObjectTo(root->gameObject(), *_persistent);
}

SceneObject* Engine::Find(std::string_view path) const {
    if (SceneObject* o = _active->Find(path)) return o;
    return _persistent->Find(path);
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    if (SceneObject* o = _active->FindWithTag(tag)) return o;
    return _persistent->FindWithTag(tag);
}

void Engine::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    _active->FindAllWithTag(tag, out);
    _persistent->FindAllWithTag(tag, out);
}

void Engine::AddModule(EngineModule* module) {
    // The engine does not own modules: remove one before it is deleted, and not from inside a
    // module callback, since the frame loops iterate this vector directly.
    _modules.push_back(module);
}

void Engine::RemoveModule(EngineModule* module) {
    _modules.erase(std::remove(_modules.begin(), _modules.end(), module), _modules.end());
}

void SceneManager::LoadScene(std::string_view name) {
    Engine::Current().LoadScene(name);
}
void SceneManager::LoadScene(int buildIndex) {
    Engine::Current().LoadScene(buildIndex);
}
Scene& SceneManager::GetActiveScene() {
    return Engine::Current().activeScene();
}

}  // namespace engine
