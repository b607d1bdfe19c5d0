/*
 * Builds the settings in layers: the defaults, then the project file, then an environment variable
 * for the scale. Entries in the file are checked strictly, and an unknown key or a wrong type
 * throws, so a misspelt setting is not silently lost. A bad environment value only logs a warning
 * and leaves the scale as it was.
 */
#include "engine/render/RenderSettings.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/FieldTraits.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextResources.h"

namespace engine {

RenderSettings RenderSettings::FromValue(const Value* render) {
    RenderSettings s;
    // A missing or empty map is no error and gives the defaults.
    if (!render || render->isNull()) return s;
    if (!render->isMap()) throw DataError(*render, "render settings: expected a map");
    for (const auto& entry : render->entries()) {
        const std::string& key = entry.first;
        const Value& v = entry.second;
        auto number = [&](const char* what) {
            if (!v.isNumber()) throw DataError(v, std::string("render.") + what + ": expected a number");
            return static_cast<float>(v.asNumber());
        };
        // Takes three numbers; alpha is fixed at 1.
        auto color = [&]() {
            std::string err = detail::CheckNumbers<3>(v);
            if (!err.empty()) throw DataError(v, "render." + key + ": " + err);
            return Color{float(v[0].asNumber()), float(v[1].asNumber()), float(v[2].asNumber()), 1};
        };
        if (key == "ambient")
            s.ambient = color();
        else if (key == "fogColor")
            s.fogColor = color();
        else if (key == "fogStart")
            s.fogStart = number("fogStart");
        else if (key == "fogEnd")
            s.fogEnd = number("fogEnd");
        else if (key == "shadowMapSize") {
            // Range first: the cast of a number past an int's is undefined.
            const float size = number("shadowMapSize");
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // too. A fraction is cut off afterwards: 512.9 gives 512.
            if (!(size >= 128 && size <= 4096))
                throw DataError(v, "render.shadowMapSize must be from 128 to 4096");
            s.shadowMapSize = static_cast<int>(size);
        } else if (key == "scale")
            s.scale = number("scale");
        else
            throw DataError(
                v, "render." + key +
                       ": unknown setting (ambient, fogColor, fogStart, fogEnd, shadowMapSize, scale)");
    }
    // Checked once after the loop, so the error points at the whole map and not at the entry. NaN
    // fails here as well.
    if (!(s.scale > 0.0f && s.scale <= 1.0f))
        throw DataError(*render, "render.scale must be above 0 and at most 1");
    return s;
}

RenderSettings RenderSettings::FromProjectSettings(const Value& settings) {
    return FromValue(settings.isMap() ? settings.Get("render") : nullptr);
}

RenderSettings RenderSettings::LoadProject() {
    std::filesystem::path file = TextResources::ContentRoot() / "project.yaml";
    RenderSettings s;
    if (std::filesystem::is_regular_file(file)) {
        Value project = ParseYamlFile(file.string());
        if (const Value* settings = project.Get("settings")) s = FromProjectSettings(*settings);
    }
    // Read last, so that it wins over the project file.
    if (const char* scale = std::getenv("ZV_RENDER_SCALE")) {
        char* end = nullptr;
        float f = std::strtof(scale, &end);
        // When no number could be read, end still equals scale.
        if (end != scale && f > 0.0f && f <= 1.0f)
            s.scale = f;
        else
            Log::Warn("ZV_RENDER_SCALE={} ignored: a fraction above 0 and at most 1", scale);
    }
    return s;
}

}  // namespace engine
