/*
 * Filters, records and optionally launches addresses, and holds a quit flag. An address must pass
 * the scheme check, then enters the record, and goes to xdg-open only if the system opener is on.
 * RequestQuit merely raises the flag, which stays up until ClearQuit.
 */
#include "platform/OsServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

extern char** environ;

namespace platform {

namespace {

bool g_quit = false;
bool g_system = false;
std::vector<std::string> g_opened;

bool AllowedScheme(const std::string& address) {
    for (const char* scheme : {"https://", "http://", "market://"})
        if (address.rfind(scheme, 0) == 0) return address.size() < 2048;
    return false;
}

}  // namespace

bool OsServices::OpenAddress(const std::string& address) {
    if (!AllowedScheme(address)) {
        engine::Log::Warn("os: not opening \"{}\": only http, https and market addresses", address);
        return false;
    }
    // At 1001 entries the oldest 500 go, leaving 501 before the new one.
    if (g_opened.size() > 1000) g_opened.erase(g_opened.begin(), g_opened.begin() + 500);
    // Recorded before the launch, so an address whose opener fails to start is listed too.
    g_opened.push_back(address);
    engine::Log::Info("os: open {}", address);
    if (!g_system) return true;
    // The address is one argument of its own: no shell reads it.
    pid_t pid = 0;
    char opener[] = "xdg-open";
    std::string arg = address;
    char* argv[] = {opener, arg.data(), nullptr};
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
        engine::Log::Warn("os: could not start xdg-open for {}", address);
        return false;
    }
    return true;
}

void OsServices::RequestQuit() {
    engine::Log::Info("os: quit requested");
    g_quit = true;
}

bool OsServices::quitRequested() {
    return g_quit;
}

void OsServices::ClearQuit() {
    g_quit = false;
}

void OsServices::UseSystemOpener(bool on) {
    g_system = on;
}

const std::vector<std::string>& OsServices::OpenedAddresses() {
    return g_opened;
}

}  // namespace platform
