/*
 * Keeps one program-wide list of named checks, filled by ContractRegistrar objects and run in
 * order of registration by CheckContracts.
 */
#include "engine/scene/SceneContracts.h"

namespace engine {
namespace {
struct Contract {
    std::string name;
    ContractCheck check;
};
// Built on first use, so a registrar in another source file can run before this file's statics are
// set up.
std::vector<Contract>& Contracts() {
    static std::vector<Contract> list;
    return list;
}
}  // namespace

ContractRegistrar::ContractRegistrar(const char* name, ContractCheck check) {
    Contracts().push_back(Contract{name, std::move(check)});
}

std::vector<std::string> CheckContracts(const Scene& scene) {
    std::vector<std::string> out;
    for (const Contract& c : Contracts()) {
        std::vector<std::string> breaches;
        c.check(scene, breaches);
        for (const std::string& b : breaches) out.push_back(c.name + ": " + b);
    }
    return out;
}

}  // namespace engine
