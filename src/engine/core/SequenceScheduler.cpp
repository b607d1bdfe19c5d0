/*
 * Drives coroutines through pooled entries. Start takes an entry and resumes its coroutine at
 * once; a wait comes back through Schedule, which stores the innermost handle and queues the
 * entry, and the frame passes later resume it from that queue. Queue items pair the entry pointer
 * with the serial it had then, so releasing an entry only makes its items stale and the passes
 * skip them. An entry that is stopped while its own code runs is flagged and released after
 * control returns to Resume. Delayed calls are a separate list, run at the end of
 * ResumeFrameWaits.
 */
#include "engine/core/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Set by the latest constructor. Current() dereferences it, so a scheduler must exist before
// anything asks for it.
SequenceScheduler* g_current = nullptr;
// Waits compare against sums of frame times: allow for the last bits of rounding.
constexpr double EPS = 1e-9;
}  // namespace

SequenceScheduler::SequenceScheduler() {
    g_current = this;
}

SequenceScheduler::~SequenceScheduler() {
    Clear();
    // A scheduler built later may have taken the slot; it must stay registered.
    if (g_current == this) g_current = nullptr;
}

SequenceScheduler& SequenceScheduler::Current() {
    return *g_current;
}

// The pool owns entries by pointer, so their addresses hold while it grows and a queued pointer
// can be checked even after its entry was released.
SequenceEntry* SequenceScheduler::Acquire() {
    if (_free.empty()) {
        _pool.push_back(std::make_unique<SequenceEntry>());
        _free.push_back(_pool.back().get());
    }
    SequenceEntry* e = _free.back();
    _free.pop_back();
    e->serial = ++_serial;
    e->stopped = false;
    e->running = false;
    e->wait = WaitKind::None;
    _live.push_back(e);
    return e;
}

// Destroys the coroutine frame, so the entry must be suspended, never in the middle of Resume. The
// entry itself stays in the pool for reuse.
void SequenceScheduler::Release(SequenceEntry& e) {
    if (e.root) e.root.destroy();
    e.root = {};
    e.leaf = {};
    e.wait = WaitKind::None;
    e.serial = ++_serial;  // invalidates queued references
    e.name.clear();
    _live.erase(std::find(_live.begin(), _live.end(), &e));
    _free.push_back(&e);
}

void SequenceScheduler::Start(Component& owner, std::string_view name, Sequence sequence) {
    if (!sequence.Valid()) return;
    SequenceEntry* e = Acquire();
    e->owner = owner.id();
    e->name.assign(name);
    e->root = sequence.Release();
    // Set before the first resume, since the body may reach a wait while still inside Start.
    e->root.promise().entry = e;
    e->leaf = e->root;
    Resume(*e);
}

// The wait is cleared first because the coroutine may set a new one through Schedule before
// resume() returns. If it neither finished nor was stopped, the entry is left for a later pass.
void SequenceScheduler::Resume(SequenceEntry& e) {
    e.wait = WaitKind::None;
    e.running = true;
    e.leaf.resume();
    e.running = false;
    if (e.stopped || e.root.done()) Finish(e);
}

// Rethrowing is the way to read the message of the stored exception. The owner may be gone by now,
// hence the "?" fallbacks.
void SequenceScheduler::Finish(SequenceEntry& e) {
    if (e.root.done() && e.root.promise().error) {
        Object* o = Object::Find(e.owner);
        auto* c = dynamic_cast<Component*>(o);
        try {
            std::rethrow_exception(e.root.promise().error);
        } catch (const std::exception& ex) {
            Log::Error("{} ({}): sequence {} threw: {}", c ? c->path() : "?", c ? c->type().name : "?",
                       e.name, ex.what());
        } catch (...) {
            Log::Error("{}: sequence {} threw", c ? c->path() : "?", e.name);
        }
    }
    Release(e);
}

void SequenceScheduler::Schedule(SequenceEntry& e, std::coroutine_handle<> leaf, WaitKind kind,
                                 double seconds) {
    e.leaf = leaf;
    e.wait = kind;
    // ResumeFrameWaits compares this with the current frame, so even a wait of zero seconds lasts
    // until a later frame.
    e.waitFrame = Time::frameCount();
    Queued q{&e, e.serial};
    switch (kind) {
        case WaitKind::GameTime:
            // Game and real time waits share one queue, each due on its own clock; the kind kept
            // in the entry tells which clock to read.
            e.due = Time::time() + seconds;
            _timed.push_back(q);
            break;
        case WaitKind::RealTime:
            e.due = Time::unscaledTime() + seconds;
            _timed.push_back(q);
            break;
        case WaitKind::EndOfFrame:
            _endOfFrame.push_back(q);
            break;
        case WaitKind::NextFrame:
            _nextFrame.push_back(q);
            break;
        case WaitKind::None:
            break;
    }
}

void SequenceScheduler::Stop(ObjectId owner, std::string_view name) {
    for (size_t i = 0; i < _live.size();) {
        SequenceEntry* e = _live[i];
        if (e->owner == owner && e->name == name && !e->stopped) {
            e->stopped = true;
            // A running coroutine cannot be destroyed from inside itself; Resume sees the flag and
            // finishes it.
            if (!e->running) {
                Release(*e);
                // Release erased slot i and the next entry slid into it, so i must not advance.
                continue;
            }
        }
        ++i;
    }
}

void SequenceScheduler::StopAll(ObjectId owner) {
    for (size_t i = 0; i < _live.size();) {
        SequenceEntry* e = _live[i];
        if (e->owner == owner && !e->stopped) {
            e->stopped = true;
            if (!e->running) {
                Release(*e);
                continue;
            }
        }
        ++i;
    }
}

void SequenceScheduler::ResumeQueue(std::vector<Queued>& queue, std::vector<Queued>& scratch) {
    scratch.clear();
    // Swapping first sends waits that begin during this pass to the next one, and keeps the list
    // being walked from growing.
    std::swap(queue, scratch);
    for (size_t i = 0; i < scratch.size(); ++i) {
        Queued q = scratch[i];
        // Checked right before each resume, as a sequence resumed earlier in this pass may have
        // stopped this one.
        if (q.entry->serial != q.serial || q.entry->stopped) continue;
        Resume(*q.entry);
    }
    scratch.clear();
}

void SequenceScheduler::ResumeFrameWaits() {
    long frame = Time::frameCount();
    std::vector<Queued>& ready = _scratch;
    ready.clear();
    // Move the due waits out in order, drop stale ones, keep the rest in order; in place, since
    // this runs every frame.
    auto take = [&](std::vector<Queued>& list, auto isDue) {
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            Queued q = list[i];
            if (q.entry->serial != q.serial) continue;
            // A wait that began in this frame's updates is for a later frame.
            if (q.entry->waitFrame < frame && isDue(q))
                ready.push_back(q);
            else
                list[kept++] = q;
        }
        list.resize(kept);
    };
    // The sort below merges the two lists: a timed wait begun in frame 5 resumes before a
    // next-frame wait begun in frame 7.
    take(_nextFrame, [](const Queued&) { return true; });
    take(_timed, [](const Queued& q) {
        double now = q.entry->wait == WaitKind::RealTime ? Time::unscaledTime() : Time::time();
        // Ten steps of 0.1 add up to 0.9999999999999999; without EPS a wait of 1 second would last
        // one frame more.
        return now + EPS >= q.entry->due;
    });
    // Resume in the order the waits began.
    InsertionSort(ready.begin(), ready.end(),
                  [](const Queued& a, const Queued& b) { return a.entry->waitFrame < b.entry->waitFrame; });
    for (size_t i = 0; i < ready.size(); ++i) {
        Queued q = ready[i];
        if (q.entry->serial != q.serial || q.entry->stopped) continue;
        Resume(*q.entry);
    }
    ready.clear();

    // Delayed calls.
    _callsScratch.clear();
    // Due calls are moved out before one runs, because a call may add to or cancel from _calls.
    for (size_t i = 0; i < _calls.size();) {
        if (_calls[i].frame < frame && Time::time() + EPS >= _calls[i].due) {
            _callsScratch.push_back(_calls[i]);
            _calls.erase(_calls.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
    for (const DelayedCall& call : _callsScratch) {
        auto* c = dynamic_cast<Component*>(Object::Find(call.owner));
        if (!c || c->destroyed()) continue;
        try {
            OpArg none;
            call.op->call(*c, none);
        } catch (const std::exception& ex) {
            Log::Error("{} ({}): {} threw: {}", c->path(), c->type().name, call.op->name, ex.what());
        }
    }
    _callsScratch.clear();
}

void SequenceScheduler::ResumeEndOfFrame() {
    std::vector<Queued>& scratch = _scratch;
    ResumeQueue(_endOfFrame, scratch);
}

// Keeps the address of op, so op must outlive the call. The delay runs on game time, not real
// time.
void SequenceScheduler::CallLater(Component& owner, const OpInfo& op, double seconds) {
    _calls.push_back(DelayedCall{owner.id(), &op, Time::time() + seconds, Time::frameCount()});
}

void SequenceScheduler::CancelCalls(ObjectId owner) {
    _calls.erase(
        std::remove_if(_calls.begin(), _calls.end(), [&](const DelayedCall& c) { return c.owner == owner; }),
        _calls.end());
}

// Must not run from inside a sequence, as it destroys frames without looking at the running flag.
void SequenceScheduler::Clear() {
    while (!_live.empty()) Release(*_live.back());
    _nextFrame.clear();
    _endOfFrame.clear();
    _timed.clear();
    _calls.clear();
}

size_t SequenceScheduler::ActiveCount() const {
    return _live.size();
}

}  // namespace engine
