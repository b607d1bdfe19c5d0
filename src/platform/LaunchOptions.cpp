/*
 * Maps option names to handlers: constructing a registrar adds one, and ApplyLaunchOption finds it
 * by name and runs it.
 */
#include "platform/LaunchOptions.h"

#include <map>
#include <stdexcept>

namespace platform {
namespace {
// Built on first call, so static registrars in other source files can use it whatever the
// initialization order.
std::map<std::string, std::function<void(const std::string&)>>& Handlers() {
    static std::map<std::string, std::function<void(const std::string&)>> handlers;
    return handlers;
}
}  // namespace

LaunchOptionRegistrar::LaunchOptionRegistrar(const char* name,
                                             std::function<void(const std::string&)> apply) {
    // Registering a name again replaces its handler.
    Handlers()[name] = std::move(apply);
}

void ApplyLaunchOption(const std::string& name, const std::string& value) {
    auto it = Handlers().find(name);
    if (it == Handlers().end())
        throw std::invalid_argument("option " + name + " is not supported by this build");
    it->second(value);
}

}  // namespace platform
