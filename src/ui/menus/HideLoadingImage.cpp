/*
 * Colours the Image on its own object once, at Start: MI gets hideColor and any other platform
 * value gets showColor. Without an Image it logs an error and changes nothing.
 */
#include "ui/menus/HideLoadingImage.h"

#include "ads/AdEmpty.h"
#include "engine/core/Log.h"
#include "engine/gui/Image.h"

void HideLoadingImage::Reflect(engine::TypeBuilder<HideLoadingImage>& t) {
    t.Field("hideColor", &HideLoadingImage::hideColor);
    t.Field("showColor", &HideLoadingImage::showColor);
    t.Requires<engine::gui::Image>();
}

void HideLoadingImage::Start() {
    auto* image = GetComponent<engine::gui::Image>();
    if (!image) {
        engine::Log::Error("{}: HideLoadingImage has no Image to colour", path());
        return;
    }
    image->color = AdEmpty::CurrentPlatform() == AdEmpty::platformName::MI ? hideColor : showColor;
}

ZV_COMPONENT(HideLoadingImage, engine::Component)
