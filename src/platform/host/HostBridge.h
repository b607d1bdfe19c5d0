#pragma once
// The game's line to the host activity it runs in (the Android activity on a phone): call a host
// method by name with no argument or one text, and read one boolean field. Every failure is the
// back end's to swallow; the answer only says whether the call reached a host. One back end is
// installed at start: off-device (the desktop and headless default), the desktop simulator, or
// the Android one over JNI.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // True when a host took the call (it may still do nothing with it).
    virtual bool Call(std::string_view method) = 0;
    virtual bool Call(std::string_view method, std::string_view argument) = 0;
    // The field's value, or nothing when there is no host or no such field.
    virtual std::optional<bool> ReadBool(std::string_view field) = 0;
    virtual const char* Name() const = 0;
    // Once a frame on the main thread, before host messages are delivered (a simulated host
    // answers here).
    virtual void Tick() {}

    // Every call made through the installed bridge, delivered or not, for tests and playtests.
    struct Made {
        std::string method;
        std::string argument;
        bool hasArgument = false;
        bool delivered = false;
    };
    static const std::vector<Made>& Calls();
    static void ClearCalls();

    // The installed back end (off-device until another is installed).
    static HostBridge& Current();
    static void Install(std::unique_ptr<HostBridge> bridge);
    // Calls through the installed back end, recorded.
    static bool Send(std::string_view method);
    static bool Send(std::string_view method, std::string_view argument);
};

// No host: nothing is delivered and no field can be read.
class OffDeviceHost final : public HostBridge {
public:
    bool Call(std::string_view) override { return false; }
    bool Call(std::string_view, std::string_view) override { return false; }
    std::optional<bool> ReadBool(std::string_view) override { return std::nullopt; }
    const char* Name() const override { return "off-device"; }
};

}  // namespace platform
