/*
 * Turns the nav map of the project settings into bake settings. FromValue starts from the defaults
 * and overwrites each key it finds, throwing a DataError at the first one that is unknown, of the
 * wrong type or out of range. OfProject loads the project file and passes it to
 * FromProjectSettings, which hands the nav map to FromValue.
 */
#include "engine/nav/NavBakeSettings.h"

#include <cmath>
#include <string>

#include "engine/scene/ProjectSettings.h"

namespace engine {

namespace {
// One numeric setting. The member pointer lets a single loop look up, check and store every float,
// so a new one needs only a table row.
struct Key {
    const char* name;
    float NavBakeSettings::*member;
    float min;  // exclusive
    float max;  // inclusive
};

// As the minimum is exclusive, -1e-9 lets exactly 0 through while 0 refuses it: agentClimb may be
// 0, cellSize may not.
constexpr Key kKeys[] = {
    {"agentRadius", &NavBakeSettings::agentRadius, -1e-9f, 10.0f},
    {"agentHeight", &NavBakeSettings::agentHeight, 0.0f, 20.0f},
    {"agentClimb", &NavBakeSettings::agentClimb, -1e-9f, 10.0f},
    {"agentSlope", &NavBakeSettings::agentSlope, 0.0f, 90.0f},
    {"cellSize", &NavBakeSettings::cellSize, 0.0f, 5.0f},
    {"cellHeight", &NavBakeSettings::cellHeight, 0.0f, 5.0f},
    {"minRegionArea", &NavBakeSettings::minRegionArea, -1e-9f, 1e6f},
    {"maxEdgeLength", &NavBakeSettings::maxEdgeLength, -1e-9f, 1e6f},
};

// Text for error messages; ignoreLayers is added by hand because it is a list and has no row in
// the table.
std::string KeyNames() {
    std::string names;
    for (const Key& k : kKeys) names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names + ", ignoreLayers";
}

uint32_t LayerMask(const Value& list, const NavBakeSettings::LayerLookup& layers) {
    if (!list.isList()) throw DataError(list, "ignoreLayers must be a list of layer names or numbers");
    uint32_t mask = 0;
    // Layers 3 and 12 give 8 + 4096 = 4104; naming a layer twice changes nothing.
    for (const Value& l : list.list()) mask |= 1u << LayerFromValue(l, layers, "ignoreLayers");
    return mask;
}
}  // namespace

NavBakeSettings NavBakeSettings::FromValue(const Value& nav, const LayerLookup& layers) {
    NavBakeSettings s;
    if (nav.isNull()) return s;
    if (!nav.isMap()) throw DataError(nav, "nav settings must be a map of " + KeyNames());
    for (const auto& [name, v] : nav.entries()) {
        if (name == "ignoreLayers") {
            s.ignoreLayerMask = LayerMask(v, layers);
            continue;
        }
        const Key* key = nullptr;
        for (const Key& k : kKeys)
            if (name == k.name) key = &k;
        if (!key) throw DataError(v, "unknown nav setting \"" + name + "\" (expected " + KeyNames() + ")");
        if (!v.isNumber()) throw DataError(v, "nav setting " + name + " must be a number");
        const float f = static_cast<float>(v.asNumber());
        // Tests the narrowed float that will be stored, so a number that becomes infinite as a
        // float is refused.
        if (!std::isfinite(f) || !(f > key->min) || f > key->max)
            throw DataError(v, "nav setting " + name + " is out of range: " + v.ToString());
        s.*(key->member) = f;
    }
    return s;
}

NavBakeSettings NavBakeSettings::FromProjectSettings(const Value& settings, const LayerLookup& layers) {
    if (!settings.isMap()) return NavBakeSettings{};
    const Value* nav = settings.Get("nav");
    return nav ? FromValue(*nav, layers) : NavBakeSettings{};
}

NavBakeSettings NavBakeSettings::OfProject() {
    const ProjectSettings project = ProjectSettings::Load(ProjectSettings::DefaultFile());
    return FromProjectSettings(project.settings, project.Layers());
}

}  // namespace engine
