/*
 * Turns the project's physics settings into pairs of layer numbers that ignore each other.
 * OfProject loads the project file, FromProjectSettings picks out the physics map and FromValue
 * checks and converts it. Absent settings give an empty list, while malformed ones throw a
 * DataError that carries the offending value.
 */
#include "engine/physics/PhysicsSettings.h"

#include <string>

namespace engine {

PhysicsSettings PhysicsSettings::FromValue(const Value& physics, const LayerLookup& layers) {
    PhysicsSettings s;
    if (physics.isNull()) return s;
    if (!physics.isMap()) throw DataError(physics, "physics settings must be a map of ignoreCollisions");
    for (const auto& [name, v] : physics.entries()) {
        // A misspelt key is reported instead of being silently without effect.
        if (name != "ignoreCollisions")
            throw DataError(v, "unknown physics setting \"" + name + "\" (expected ignoreCollisions)");
        if (!v.isList()) throw DataError(v, "ignoreCollisions must be a list of layer pairs: [[A, B], ...]");
        for (const Value& pair : v.list()) {
            if (!pair.isList() || pair.list().size() != 2)
                throw DataError(pair,
                                "ignoreCollisions: " + pair.ToString() + " is not a pair of layers [A, B]");
            // Names are resolved to numbers here, so later code needs no lookup. Pairs keep their
            // file order, and duplicates are not removed.
            s.ignoredPairs.emplace_back(LayerFromValue(pair.list()[0], layers, "ignoreCollisions"),
                                        LayerFromValue(pair.list()[1], layers, "ignoreCollisions"));
        }
    }
    return s;
}

PhysicsSettings PhysicsSettings::FromProjectSettings(const Value& settings, const LayerLookup& layers) {
    // Settings that are not a map count as absent here, whereas a physics entry of the wrong kind
    // throws in FromValue.
    if (!settings.isMap()) return PhysicsSettings{};
    const Value* physics = settings.Get("physics");
    return physics ? FromValue(*physics, layers) : PhysicsSettings{};
}

PhysicsSettings PhysicsSettings::OfProject() {
    const ProjectSettings project = ProjectSettings::Load(ProjectSettings::DefaultFile());
    return FromProjectSettings(project.settings, project.Layers());
}

}  // namespace engine
