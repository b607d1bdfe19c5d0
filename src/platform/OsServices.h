#pragma once
// What the game asks of the operating system: open an address (the store page) and quit. The
// desktop player opens addresses with the system's opener; headless runs only record them.
#include <string>
#include <vector>

namespace platform {

class OsServices {
public:
    // Opens http, https and market addresses; anything else (a file, a command line) is refused
    // with a warning. False when it was refused or could not be started.
    static bool OpenAddress(const std::string& address);
    static void RequestQuit();
    static bool quitRequested();
    static void ClearQuit();
    // On: addresses go to the system opener. Off (the default): they are only recorded.
    static void UseSystemOpener(bool on);
    static const std::vector<std::string>& OpenedAddresses();
};

}  // namespace platform
