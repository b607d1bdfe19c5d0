/*
 * Shifts its object by a set offset, so two calls move it twice.
 */
#include "kit/PlaytestMover.h"

void PlaytestMover::Reflect(engine::TypeBuilder<PlaytestMover>& t) {
    t.Field("offset", &PlaytestMover::offset);
    t.Op("Move", &PlaytestMover::Move);
}

void PlaytestMover::Move() {
    transform().Translate(offset);
}

ZV_COMPONENT(PlaytestMover, engine::Component)
