/*
 * Installs the bridge that the game's host calls will use, and can feed typed lines into the host
 * message queue from a background thread. That thread touches the game only through Post, which
 * takes the queue's lock.
 */
#include "platform/host/HostSetup.h"

#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "platform/host/HostMessageQueue.h"

namespace platform {

void InstallHost(const std::string& backend, const SimulatedHost::Settings& simulator) {
    if (backend == "off" || backend.empty()) {
        HostBridge::Install(std::make_unique<OffDeviceHost>());
    } else if (backend == "simulator") {
        HostBridge::Install(std::make_unique<SimulatedHost>(simulator));
    } else {
        // Thrown before any Install, so the bridge already in place stays.
        throw std::invalid_argument("no host back end \"" + backend + "\" here (off or simulator)");
    }
    engine::Log::Info("host: {}", HostBridge::Current().Name());
}

bool PostConsoleLine(const std::string& line) {
    std::istringstream in(line);
    std::string object, operation;
    if (!(in >> object >> operation)) return false;
    std::string rest;
    std::getline(in, rest);
    // For "Door Open  two words" the rest is "  two words" and the text becomes "two words". A
    // rest that is empty or only spaces posts the form without an argument.
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string::npos) return HostMessageQueue::Instance().Post(object, operation);
    return HostMessageQueue::Instance().Post(object, operation, rest.substr(start));
}

void StartHostConsole() {
    static bool started = false;
    if (started) return;
    started = true;
    // Detached because getline blocks until a line or the end of input, so a join could wait
    // without limit.
    std::thread([] {
        std::string line;
        while (std::getline(std::cin, line))
            if (!PostConsoleLine(line)) std::cerr << "host console: OBJECT OPERATION [TEXT]\n";
    }).detach();
    engine::Log::Info("host console: type OBJECT OPERATION [TEXT] to send a host callback");
}

}  // namespace platform
