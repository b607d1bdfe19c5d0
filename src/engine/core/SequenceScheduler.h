#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class Component;
struct OpInfo;

struct SequenceEntry {
    ObjectId owner;  // the component that started it
    std::string name;
    Sequence::Handle root;
    std::coroutine_handle<> leaf;  // the innermost coroutine that is waiting
    WaitKind wait = WaitKind::None;
    double due = 0.0;
    long waitFrame = 0;
    uint64_t serial = 0;  // changes each time the entry is reused
    bool running = false;
    bool stopped = false;
};

// Runs every sequence and delayed call of the engine. Owned by the engine; reached by the
// awaitables through Current() because a coroutine frame cannot carry extra context.
class SequenceScheduler {
public:
    SequenceScheduler();
    ~SequenceScheduler();
    static SequenceScheduler& Current();

    void Start(Component& owner, std::string_view name, Sequence sequence);
    void Stop(ObjectId owner, std::string_view name);
    void StopAll(ObjectId owner);

    void CallLater(Component& owner, const OpInfo& op, double seconds);
    void CancelCalls(ObjectId owner);

    // Frame passes.
    void ResumeFrameWaits();  // after the frame updates: next-frame, game-time and real-time waits
    void ResumeEndOfFrame();  // end-of-frame waits, in the order they began waiting
    void Clear();

    size_t ActiveCount() const;
    void Schedule(SequenceEntry& entry, std::coroutine_handle<> leaf, WaitKind kind, double seconds);

private:
    struct Queued {
        SequenceEntry* entry;
        uint64_t serial;
    };
    struct DelayedCall {
        ObjectId owner;
        const OpInfo* op;
        double due;
        long frame;
    };
    SequenceEntry* Acquire();
    void Resume(SequenceEntry& entry);
    void Finish(SequenceEntry& entry);
    void Release(SequenceEntry& entry);
    void ResumeQueue(std::vector<Queued>& queue, std::vector<Queued>& scratch);

    std::vector<std::unique_ptr<SequenceEntry>> _pool;
    std::vector<SequenceEntry*> _free;
    std::vector<SequenceEntry*> _live;
    std::vector<Queued> _nextFrame, _endOfFrame, _timed, _scratch;
    std::vector<DelayedCall> _calls, _callsScratch;
    uint64_t _serial = 0;
};

}  // namespace engine
