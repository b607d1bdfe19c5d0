#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SequenceScheduler.h"

namespace engine {

// A service that takes part in the frame: input before the updates, physics in the fixed
// steps, drawing at the end. Physics, GUI, audio and rendering plug in through this.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void BeginFrame() {}               // input and pointer events
    virtual void PhysicsStep(float /*dt*/) {}  // after the physics-step hooks
    virtual void AfterPhysicsStep() {}         // trigger and collision callbacks
    virtual void EndFrame() {}                 // after end-of-frame sequences and destroys
    virtual void Draw() {}
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
};

struct BuildEntry {
    std::string name;
    std::string file;  // path of the scene file
};

// Builds a scene from its file; the scene loader installs itself here.
using SceneBuilder = std::function<std::unique_ptr<Scene>(const BuildEntry& entry, int buildIndex)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    // Changes whenever an object of either scene is added, removed, reparented or switched on or
    // off: lists kept in hierarchy order are rebuilt when it differs from the one they were made at.
    uint64_t HierarchyKey() const;
    static bool HasCurrent();

    // One frame of `realDt` seconds, in the fixed order: input, starts and updates, frame waits,
    // physics steps, end-of-frame sequences, destroys and scene loads, drawing.
    void Frame(double realDt);

    // Scenes.
    void SetBuildList(std::vector<BuildEntry> list);
    const std::vector<BuildEntry>& buildList() const { return _buildList; }
    int BuildIndexOf(std::string_view name) const;  // -1 when not in the list
    void SetSceneBuilder(SceneBuilder builder) { _builder = std::move(builder); }
    void LoadScene(std::string_view name);  // at the end of this frame; throws std::out_of_range
    void LoadScene(int buildIndex);
    void LoadSceneNow(std::string_view name);  // for start-up and tests
    // Replaces the active scene with one already built (tests, the runner with a file path).
    void SetActiveScene(std::unique_ptr<Scene> scene);
    Scene& activeScene() { return *_active; }
    Scene& persistentScene() { return *_persistent; }
    void DontDestroyOnLoad(SceneObject& object);

    SceneObject* Find(std::string_view path) const;  // active scene, then the survivors
    SceneObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;

    // Deferred work.
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);

    // Modules, in the order they were added.
    void AddModule(EngineModule* module);
    void RemoveModule(EngineModule* module);
    template <typename T>
    T* GetModule() const {
        for (EngineModule* m : _modules)
            if (auto* t = dynamic_cast<T*>(m)) return t;
        return nullptr;
    }

    SequenceScheduler& sequences() { return _sequences; }
    void SetFixedDeltaTime(float dt);
    // Game time never advances by more than this in one frame.
    void SetMaximumDeltaTime(float dt) { _maxDeltaTime = dt; }
    long framesRun() const { return _framesRun; }

    // Runs a hook, logging an exception with the object's path and the component's type.
    template <typename F>
    static void Guard(Component& c, const char* hook, F&& call) {
        try {
            call(c);
        } catch (const std::exception& e) {
            ReportHookError(c, hook, e.what());
        } catch (...) {
            ReportHookError(c, hook, "unknown exception");
        }
    }
    static void ReportHookError(Component& c, const char* hook, const char* what);
    // A component became active: the next frame has starts to run.
    static void NoteStartPending() { s_startsPending = true; }
    // The frame whose update pass is running, or -1 outside it.
    static long UpdatePass() { return s_updatePass; }

private:
    void RunUpdates();
    void RunPhysics();
    void ProcessDestroys();
    void ProcessSceneLoad();
    void RefreshUpdateList();

    std::vector<BuildEntry> _buildList;
    SceneBuilder _builder;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    int _pendingLoad = -1;
    std::vector<EngineModule*> _modules;
    SequenceScheduler _sequences;
    std::vector<ObjectId> _destroyObjects, _destroyComponents;
    std::vector<Component*> _components;  // every component, hierarchy order
    std::vector<Component*> _updateList;  // those with a frame update
    std::vector<Component*> _fixedList;   // those with a physics-step hook
    static inline bool s_startsPending = true;
    static inline long s_updatePass = -1;
    uint64_t _updateListKey = 0;
    double _accumulator = 0.0;
    float _maxDeltaTime = 1.0f / 3.0f;
    long _framesRun = 0;
};

// Static helpers the game uses, over the current engine.
namespace SceneManager {
void LoadScene(std::string_view name);
void LoadScene(int buildIndex);
Scene& GetActiveScene();
}  // namespace SceneManager

}  // namespace engine
