/*
 * Asks AdEmpty for the store variant once, in Start; a variant picked later leaves the object as
 * it is.
 */
#include "ads/plat.h"

#include "ads/AdEmpty.h"
#include "engine/core/Log.h"

void plat::Reflect(engine::TypeBuilder<plat>& t) {
    (void)t;
}

void plat::Start() {
    self = &gameObject();
    if (AdEmpty::CurrentPlatform() == AdEmpty::platformName::OPPO) return;
    self->SetActive(false);
    engine::Log::GameInfo("成功设置");
}

ZV_COMPONENT(plat, engine::Component)
