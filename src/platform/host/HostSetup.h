#pragma once
// Choosing the host back end at start ("off", "simulator", or "android" on a phone), and the
// developer's console: lines "OBJECT OPERATION [TEXT]" typed on standard input are sent to the
// game as host callbacks.
#include <string>

#include "platform/host/SimulatedHost.h"

namespace platform {

// Throws std::invalid_argument for a back end this build does not have.
void InstallHost(const std::string& backend, const SimulatedHost::Settings& simulator = {});
// Starts reading standard input on a thread of its own (once per process).
void StartHostConsole();
// One console line as a host message: false (and nothing posted) when it names no operation.
bool PostConsoleLine(const std::string& line);

}  // namespace platform
