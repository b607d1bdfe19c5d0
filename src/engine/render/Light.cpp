#include "engine/render/Light.h"

#include <algorithm>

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

std::vector<Light*>& Light::Enabled() {
    static std::vector<Light*> lights;
    return lights;
}

void Light::OnEnable() { Enabled().push_back(this); }

void Light::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

ZV_COMPONENT(Light, Component)

}  // namespace engine
