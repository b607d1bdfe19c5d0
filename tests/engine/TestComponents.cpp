/*
 * Holds the one journal that recorders write to and the names by which scene files and actions
 * reach Recorder's fields and operations.
 */
#include "TestComponents.h"

namespace enginetest {

std::vector<std::string>& Journal() {
    // Created on the first call, so it exists whenever a recorder first writes to it.
    static std::vector<std::string> j;
    return j;
}

int Recorder::constructed = 0;

void Recorder::Reflect(engine::TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label);
    t.Field("number", &Recorder::number);
    t.Field("amount", &Recorder::amount);
    t.Field("direction", &Recorder::direction);
    t.Field("turn", &Recorder::turn);
    t.Field("other", &Recorder::other);
    t.Field("peer", &Recorder::peer);
    t.Field("words", &Recorder::words);
    t.Field("onPoke", &Recorder::onPoke);
    t.Field("recordUpdates", &Recorder::recordUpdates);
    // Operations are what an action's "call" can name.
    t.Op("Poke", &Recorder::Poke);
    t.Op("Add", &Recorder::Add);
    t.Op("Note", &Recorder::Note);
    t.Op("Vanish", &Recorder::Vanish);
}

void Recorder::Vanish() {
    Journal().push_back(label + ".vanish");
}

ZV_COMPONENT(Recorder, engine::Component)

}  // namespace enginetest
