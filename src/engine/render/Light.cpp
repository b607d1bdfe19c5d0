/*
 * Registers the light's fields and operations for scenes, and puts the light in the list behind
 * allLights() on enable and takes it out on disable.
 */
#include "engine/render/Light.h"

namespace engine {

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity).Min(0);
    t.Field("range", &Light::range).Min(0).Unit("m");
    t.Field("spotAngle", &Light::spotAngle).Range(0, 179).Unit("degrees");
    t.Field("innerSpotAngle", &Light::innerSpotAngle).Range(0, 179).Unit("degrees");
    t.Field("shadows", &Light::shadows);
    // Scenes call this SetEnabled; SetOn passes the switch on to the component.
    t.Op("SetEnabled", &Light::SetOn);
    t.Op("SetIntensity", &Light::SetIntensity);
}

void Light::OnEnable() {
    EnabledList<Light>::Add(this);
}

void Light::OnDisable() {
    EnabledList<Light>::Remove(this);
}

ZV_COMPONENT(Light, Component)

}  // namespace engine
