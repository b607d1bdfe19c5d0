#pragma once
// A light on a scene object: it shines along the object's forward (+z) for spot and directional
// lights. Switching a light off is disabling the component or its object.
#include <vector>

#include "engine/render/EnabledList.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

template <>
struct EnumNames<LightType> {
    static constexpr std::pair<const char*, LightType> values[] = {
        {"directional", LightType::Directional}, {"point", LightType::Point}, {"spot", LightType::Spot}};
};

class Light final : public Component {
public:
    static void Reflect(TypeBuilder<Light>& t);

    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    float range = 10.0f;           // metres; point and spot lights reach no further
    float spotAngle = 30.0f;       // full cone, degrees
    float innerSpotAngle = 20.0f;  // full brightness inside this cone; the edge fades out to spotAngle
    // Spot lights only: the strongest shadowed spot in view gets the one shadow map.
    bool shadows = false;

    static const std::vector<Light*>& allLights() { return EnabledList<Light>::Items(); }

    // For scene action lists: a switch that turns a lamp on or off, a dimmer.
    void SetOn(bool on) { SetEnabled(on); }
    void SetIntensity(float value) { intensity = value; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
