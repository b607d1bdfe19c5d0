/*
 * Passes control between nested coroutines by handing back the next handle to resume, and keeps
 * the run's leaf on the innermost one, while waits go to the scheduler.
 */
#include "engine/core/Sequence.h"

#include "engine/core/SequenceScheduler.h"

namespace engine {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // Back in the parent: it is now the innermost running coroutine.
        p.entry->leaf = p.continuation;
        return p.continuation;
    }
    // A top-level run has no parent, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    auto& child = _h.promise();
    child.continuation = parent;
    // Must be set before the child runs, since a wait inside it schedules through this entry.
    child.entry = parent.promise().entry;
    child.entry->leaf = _h;
    return _h;
}

void Sequence::await_resume() {
    if (_h && _h.promise().error) std::rethrow_exception(_h.promise().error);
}

void WaitAwaiter::await_suspend(Sequence::Handle h) noexcept {
    SequenceEntry* e = h.promise().entry;
    SequenceScheduler::Current().Schedule(*e, h, _kind, _seconds);
}

}  // namespace engine
