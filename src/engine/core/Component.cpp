/*
 * Carries out a component's requests through its scene object, which does the activation work, and
 * through the current sequence scheduler, which holds its sequences and delayed calls. Starting
 * work hands over the component itself, while stopping it goes by the component's id. path(),
 * SetEnabled() and StartSequence() cope with a component that has no object; transform() needs
 * one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return _object->transform();
}

std::string Component::path() const {
    return _object ? _object->path() : std::string("<detached>");
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _object && _object->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // The new flag is kept even on this early return; under an inactive object the component is
    // off either way, so there is nothing to switch now.
    if (!_object || !_object->activeInHierarchy() || _destroyed) return;
    if (value)
        _object->ActivateComponent(*this);
    else
        _object->DeactivateComponent(*this);
}

void Component::StartSequence(std::string_view name, Sequence sequence) {
    if (!_object || !_object->activeInHierarchy()) {
        Log::Error("{}: cannot start sequence {} on an inactive object", path(), name);
        return;
    }
    SequenceScheduler::Current().Start(*this, name, std::move(sequence));
}

void Component::StopSequence(std::string_view name) {
    SequenceScheduler::Current().Stop(id(), name);
}

void Component::StopAllSequences() {
    SequenceScheduler::Current().StopAll(id());
}

void Component::CallLater(std::string_view operation, double seconds) {
    const OpInfo* op = type().FindOp(operation);
    // Only operations without an argument qualify, because the delayed call carries no value for
    // one.
    if (!op || op->arg != ArgKind::None) {
        Log::Error("{}: {} has no operation {} to call later", path(), type().name, operation);
        return;
    }
    SequenceScheduler::Current().CallLater(*this, *op, seconds);
}

void Component::CancelCallLater() {
    SequenceScheduler::Current().CancelCalls(id());
}

}  // namespace engine
