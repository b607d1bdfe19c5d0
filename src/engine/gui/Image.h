#pragma once
#include "engine/gui/Graphic.h"
#include "engine/gui/Sprite.h"

namespace engine::gui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

// A sprite (or a plain colour without one) stretched over its rectangle. A filled image shows
// only `fillAmount` of itself, from `fillOrigin` (0: left or bottom, 1: right or top).
class Image final : public Graphic {
public:
    static void Reflect(TypeBuilder<Image>& t);

    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1

    void Emit(GuiDrawList& out, const ScreenRect& rect, const ScreenRect& clip, float scale) override;

private:
    float _fillAmount = 1.0f;
};

}  // namespace engine::gui

template <>
struct engine::EnumNames<engine::gui::ImageType> {
    static constexpr std::pair<const char*, gui::ImageType> values[] = {{"Simple", gui::ImageType::Simple},
                                                                        {"Filled", gui::ImageType::Filled}};
};
template <>
struct engine::EnumNames<engine::gui::FillMethod> {
    static constexpr std::pair<const char*, gui::FillMethod> values[] = {
        {"Horizontal", gui::FillMethod::Horizontal}, {"Vertical", gui::FillMethod::Vertical}};
};
