/*
 * Turns each advert request into a call on the host bridge by method name and passes back the
 * bridge's answer. Most operations go through Call; ADShowReward sends by itself because it
 * carries an argument. No state is kept between calls.
 */
#include "ads/AdvertisingSystem.h"

#include "engine/core/Log.h"
#include "platform/host/HostBridge.h"

// A null logLine sends without logging, as ADShowQuit, CloseAD and OpenAD do. The answer is that
// of HostBridge::Send, unchanged.
bool AdvertisingSystem::Call(const char* logLine, const char* method) {
    if (logLine) engine::Log::GameInfo("{}", logLine);
    return platform::HostBridge::Send(method);
}

bool AdvertisingSystem::ADShowKaiPing() {
    return Call("ADShowKaiPing", "ADShowKaiPing");
}
bool AdvertisingSystem::ADShowBanner() {
    return Call("ADShowBanner", "ADShowBanner");
}
bool AdvertisingSystem::ADShowReward(const std::string& award) {
    engine::Log::GameInfo("ADShowReward:{}", award);
    return platform::HostBridge::Send("ADShowReward", award);
}
bool AdvertisingSystem::ADShowNative() {
    return Call("ADShowNative", "ADShowNative");
}
bool AdvertisingSystem::ADShowNative_IntervalTime() {
    return Call("ADShowNative_IntervalTime", "ADShowNative_IntervalTime");
}
bool AdvertisingSystem::ADShowNative_IntervalNumber() {
    return Call("ADShowNative_IntervalNumber", "ADShowNative_IntervalNumber");
}
bool AdvertisingSystem::ADShowChaPing() {
    return Call("ADShowChaPing", "ADShowChaPing");
}
bool AdvertisingSystem::ADShowQuit() {
    return Call(nullptr, "ADShowQuit");
}
bool AdvertisingSystem::ADShowMoreExciting() {
    // The host method is named MoreExciting, unlike the logged name; the second argument is the
    // one that must match the host.
    return Call("ADShowMoreExciting", "MoreExciting");
}
bool AdvertisingSystem::ADShowMobileType() {
    return Call("ADShowMobileType", "ADShowMobileType");
}
bool AdvertisingSystem::YinSiZhengCe() {
    return Call("YinSiZhengCe", "YinSiZhengCe");
}
bool AdvertisingSystem::CloseAD() {
    return Call(nullptr, "CloseAD");
}
bool AdvertisingSystem::OpenAD() {
    return Call(nullptr, "OpenAD");
}
