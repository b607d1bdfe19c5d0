#pragma once
// Timed sequences: C++20 coroutines owned by a component, started and stopped by name.
//
//   Sequence Component::AutoClose(bool wasLocked) {
//       co_await Wait(3.0f);
//       ...
//   }
//   StartSequence("AutoClose", AutoClose(wasLocked));
//
// Every awaitable has a real constructor: g++ 12 miscompiles aggregate temporaries and
// capturing lambdas inside a co_await expression. Put such temporaries in named locals.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class SequenceScheduler;
struct SequenceEntry;

enum class WaitKind : uint8_t { None, GameTime, RealTime, EndOfFrame, NextFrame };

class Sequence {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the parent awaiting this child, if any
        SequenceEntry* entry = nullptr;        // the top-level run this frame belongs to
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            FinalAwaiter() noexcept {}
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _h(h) {}
    Sequence(Sequence&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Sequence() { Reset(); }

    Handle Release() { return std::exchange(_h, {}); }
    bool Valid() const { return static_cast<bool>(_h); }

    // co_await child: runs the child to its end inside the parent.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume();

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

// The awaitables. Each suspends the whole run (the top-level sequence and its children).
class WaitAwaiter {
public:
    WaitAwaiter(WaitKind kind, double seconds) : _kind(kind), _seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}

private:
    WaitKind _kind;
    double _seconds;
};

inline WaitAwaiter Wait(double seconds) {
    return WaitAwaiter(WaitKind::GameTime, seconds);
}
inline WaitAwaiter WaitRealtime(double seconds) {
    return WaitAwaiter(WaitKind::RealTime, seconds);
}
inline WaitAwaiter EndOfFrame() {
    return WaitAwaiter(WaitKind::EndOfFrame, 0.0);
}
inline WaitAwaiter NextFrame() {
    return WaitAwaiter(WaitKind::NextFrame, 0.0);
}

}  // namespace engine
