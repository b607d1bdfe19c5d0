/*
 * Swaps the cable for its cut twin and runs the cut actions; by hand it only shows a message.
 */
#include "interaction/Cable.h"

#include "ui/Message.h"

void Cable::Reflect(engine::TypeBuilder<Cable>& t) {
    t.Field("cutCable", &Cable::cutCable).Required();
    t.Field("cutEvent", &Cable::cutEvent);
    t.Op("Cut", &Cable::Cut);
}

void Cable::HandleInteraction(Player&) {
    Message::Show("我需要一些东西来剪这个！");
}

void Cable::Cut() {
    gameObject().SetActive(false);
    if (engine::SceneObject* cut = cutCable.Get()) cut->SetActive(true);
    // Comes last, so the actions find the swap already done.
    cutEvent.Invoke();
}

ZV_COMPONENT(Cable, InteractElement)
