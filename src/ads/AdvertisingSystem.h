#pragma once
#include <string>

// The game's side of the advertising bridge: one static operation per host method. Each writes
// its line (where it has one), calls the host through the installed bridge and swallows every
// failure; the answer says whether a host took the call, for the callers that must not wait for
// an answer that cannot come.
class AdvertisingSystem {
public:
    static bool ADShowKaiPing();
    static bool ADShowBanner();
    static bool ADShowReward(const std::string& award);
    static bool ADShowNative();
    static bool ADShowNative_IntervalTime();
    static bool ADShowNative_IntervalNumber();
    static bool ADShowChaPing();
    static bool ADShowQuit();
    static bool ADShowMoreExciting();
    static bool ADShowMobileType();
    static bool YinSiZhengCe();
    static bool CloseAD();
    static bool OpenAD();
    // A host method called outside this class (the front's buttons), the same way.
    static bool Call(const char* logLine, const char* method);
};
