#pragma once
// What the host sends back: a call of a named operation on a named game object, with one text or
// none. Messages may come from any thread (the Android UI thread); they wait here and are
// delivered on the main thread at the start of the next frame, only to operations registered as
// host callbacks. A message that names nothing such, carries a text over 64 KiB or one that is not
// UTF-8, or arrives when 1024 are already waiting, is dropped; each kind of drop is logged once.
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class HostMessageQueue {
public:
    static constexpr size_t MAX_TEXT = size_t{64} * 1024;
    static constexpr size_t MAX_PENDING = 1024;

    struct Message {
        std::string object;
        std::string operation;
        std::string argument;
        bool hasArgument = false;
    };

    static HostMessageQueue& Instance();
    // Any thread. False when the message was refused at the door (too long, not UTF-8, full).
    bool Post(std::string_view object, std::string_view operation);
    bool Post(std::string_view object, std::string_view operation, std::string_view argument);
    // Main thread: hands every waiting message, in order, to the running engine's objects.
    // Returns how many reached an operation.
    size_t Drain();
    size_t pending();
    // Forgets the kinds already logged (for tests).
    void ResetReports();

private:
    bool Accept(std::string_view object, std::string_view operation, std::string_view argument,
                bool hasArgument);
    void ReportOnce(const std::string& kind, const std::string& line);
    void Deliver(const Message& m, size_t& delivered);

    std::mutex _mutex;
    std::vector<Message> _waiting;
    std::vector<Message> _draining;  // swapped with _waiting, so a drain allocates nothing
    std::set<std::string> _reported;
};

}  // namespace platform
