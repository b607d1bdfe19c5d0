/*
 * Joins the store address prefix and the package id into one address and hands it to the operating
 * system services.
 */
#include "ui/menus/RateGameButton.h"

#include <string>

#include "platform/OsServices.h"

void RateGameButton::Reflect(engine::TypeBuilder<RateGameButton>& t) {
    t.Op("OpenRateURL", &RateGameButton::OpenRateURL);
}

void RateGameButton::OpenRateURL() {
    platform::OsServices::OpenAddress(std::string(STORE_ADDRESS) + PACKAGE_ID);
}

ZV_COMPONENT(RateGameButton, engine::Component)
