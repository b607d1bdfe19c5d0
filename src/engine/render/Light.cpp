#include "engine/render/Light.h"


namespace engine {

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("spotAngle", &Light::spotAngle);
    t.Field("innerSpotAngle", &Light::innerSpotAngle);
    t.Field("shadows", &Light::shadows);
    t.Op("SetEnabled", &Light::SetOn);
    t.Op("SetIntensity", &Light::SetIntensity);
}

void Light::OnEnable() { EnabledList<Light>::Add(this); }

void Light::OnDisable() { EnabledList<Light>::Remove(this); }

ZV_COMPONENT(Light, Component)

}  // namespace engine
