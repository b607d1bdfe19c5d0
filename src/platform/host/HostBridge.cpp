/*
 * Passes calls to the one installed bridge and records what was sent and whether it was delivered.
 * Both Send overloads call the current bridge first and then note the result. An OffDeviceHost
 * stands in until another bridge is installed.
 */
#include "platform/host/HostBridge.h"

namespace platform {

namespace {

std::unique_ptr<HostBridge>& Installed() {
    static std::unique_ptr<HostBridge> bridge = std::make_unique<OffDeviceHost>();
    return bridge;
}

std::vector<HostBridge::Made>& Record() {
    static std::vector<HostBridge::Made> calls;
    return calls;
}

// A long session must not grow the record without end: past this, the oldest half goes.
constexpr size_t RECORD_LIMIT = 10000;

void Note(std::string_view method, std::string_view argument, bool hasArgument, bool delivered) {
    auto& calls = Record();
    // At 10000 entries the oldest 5000 go, leaving 5001 with the new one.
    if (calls.size() >= RECORD_LIMIT) calls.erase(calls.begin(), calls.begin() + RECORD_LIMIT / 2);
    calls.push_back({std::string(method), std::string(argument), hasArgument, delivered});
}

}  // namespace

const std::vector<HostBridge::Made>& HostBridge::Calls() {
    return Record();
}

void HostBridge::ClearCalls() {
    Record().clear();
}

HostBridge& HostBridge::Current() {
    return *Installed();
}

void HostBridge::Install(std::unique_ptr<HostBridge> bridge) {
    // Null brings OffDeviceHost back. The previous bridge is destroyed, so references from Current
    // end here.
    Installed() = bridge ? std::move(bridge) : std::make_unique<OffDeviceHost>();
}

bool HostBridge::Send(std::string_view method) {
    const bool delivered = Current().Call(method);
    // The false flag tells this call from one sent with an empty argument.
    Note(method, {}, false, delivered);
    return delivered;
}

bool HostBridge::Send(std::string_view method, std::string_view argument) {
    const bool delivered = Current().Call(method, argument);
    Note(method, argument, true, delivered);
    return delivered;
}

}  // namespace platform
