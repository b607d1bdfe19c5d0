/*
 * Carries messages from the threads that post them to components of scene objects on the thread
 * that runs the frame. Both forms of Post pass through one check, which refuses a message or
 * stores a copy of it. The module at the end of the code ticks the installed bridge and then
 * drains the queue at each BeginFrame. One mutex covers the waiting list and the set of logged
 * kinds, and it is released while game callbacks run.
 */
#include "platform/host/HostMessageQueue.h"

#include "platform/host/HostBridge.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8Check.h"

namespace platform {

HostMessageQueue& HostMessageQueue::Instance() {
    static HostMessageQueue queue;
    return queue;
}

bool HostMessageQueue::Post(std::string_view object, std::string_view operation) {
    return Accept(object, operation, {}, false);
}

bool HostMessageQueue::Post(std::string_view object, std::string_view operation, std::string_view argument) {
    return Accept(object, operation, argument, true);
}

bool HostMessageQueue::Accept(std::string_view object, std::string_view operation, std::string_view argument,
                              bool hasArgument) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (object.size() > MAX_TEXT || operation.size() > MAX_TEXT || argument.size() > MAX_TEXT) {
        ReportOnce("long", "host: a message with a text over 64 KiB was dropped");
        return false;
    }
    if (!engine::IsValidUtf8(object) || !engine::IsValidUtf8(operation) || !engine::IsValidUtf8(argument)) {
        ReportOnce("utf8", "host: a message that is not valid UTF-8 was dropped");
        return false;
    }
    // With 1023 waiting a message still fits; with 1024 the next is refused until a drain empties
    // the list.
    if (_waiting.size() >= MAX_PENDING) {
        ReportOnce("full", "host: more than 1024 messages in one frame; the rest were dropped");
        return false;
    }
    // The texts are copied because the views may point at buffers that end with the caller's own
    // call.
    _waiting.push_back({std::string(object), std::string(operation), std::string(argument), hasArgument});
    return true;
}

size_t HostMessageQueue::pending() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _waiting.size();
}

void HostMessageQueue::ResetReports() {
    std::lock_guard<std::mutex> lock(_mutex);
    _reported.clear();
}

// The caller must hold _mutex: the set is shared with the posting threads, and std::mutex cannot
// be locked again by the thread that has it.
void HostMessageQueue::ReportOnce(const std::string& kind, const std::string& line) {
    if (!_reported.insert(kind).second) return;
    engine::Log::Warn("{}", line);
}

size_t HostMessageQueue::Drain() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_waiting.empty()) return 0;
        // Only the swap needs the lock. A callback may therefore post without deadlock, and its
        // message lands in _waiting for the next drain instead of growing the list being walked.
        _draining.swap(_waiting);
    }
    size_t delivered = 0;
    for (const Message& m : _draining) Deliver(m, delivered);
    _draining.clear();
    return delivered;
}

void HostMessageQueue::Deliver(const Message& m, size_t& delivered) {
    engine::Engine* engine = engine::Engine::HasCurrent() ? &engine::Engine::Current() : nullptr;
    engine::SceneObject* object = engine ? engine->Find(m.object) : nullptr;
    if (!object) {
        std::lock_guard<std::mutex> lock(_mutex);
        // The key leaves out the operation, so a second operation on the same absent object is not
        // logged again.
        ReportOnce("object:" + m.object,
                   "host: no object \"" + m.object + "\" for " + m.operation + "; dropped");
        return;
    }
    for (const auto& c : object->components()) {
        const engine::OpInfo* op = c->type().FindOp(m.operation);
        if (!op || !op->hostCallback) continue;
        const bool wantsText = op->arg == engine::ArgKind::String;
        // An operation that takes a String needs a message with a text, and one that takes nothing
        // needs a message without. An operation with another argument kind is refused either way,
        // by the second half of the test.
        if (wantsText != m.hasArgument || (op->arg != engine::ArgKind::None && !wantsText)) {
            std::lock_guard<std::mutex> lock(_mutex);
            ReportOnce("arg:" + m.object + "." + m.operation,
                       "host: " + m.object + "." + m.operation +
                           (wantsText ? " takes a text" : " takes nothing") +
                           "; a message with the wrong argument was dropped");
            return;
        }
        engine::OpArg arg;
        arg.kind = op->arg;
        if (wantsText) arg.s = m.argument;
        try {
            op->call(*c, arg);
            ++delivered;
        } catch (const std::exception& e) {
            engine::Log::Error("{} ({}) host callback {}: {}", c->path(), c->type().name, m.operation,
                               e.what());
        }
        // The first component with a matching host callback ends the search, even when it threw; a
        // failed call is logged but not counted, and the drain goes on.
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    ReportOnce("op:" + m.object + "." + m.operation,
               "host: " + m.object + " has no host callback \"" + m.operation + "\"; dropped");
}

namespace {

// Host messages reach the game at the start of a frame, before input and the frame's updates.
class HostMessagesModule final : public engine::EngineModule {
public:
    void BeginFrame() override {
        // Ticking first lets an answer that the simulator posts now be delivered in this same
        // frame.
        HostBridge::Current().Tick();
        HostMessageQueue::Instance().Drain();
    }
};

const engine::ModuleRegistrar hostMessagesModule("host messages", 5, [](const engine::ModuleConfig&) {
    return std::make_unique<HostMessagesModule>();
});

}  // namespace

}  // namespace platform
