#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class PadLock;
class PackLockButton;

// The padlock panel: one wheel button per digit, in hierarchy order. Every turn of a wheel tests
// the whole code; the turn that makes the wheels show it opens the padlock and closes the panel.
// However the panel closes (cancelled, solved, hidden by a death), the padlock is triggerable
// again unless it opened.
class PadLockUI final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PadLockUI>& t);

    std::string serial = "7390";
    std::string cur;
    bool correctSerial = false;

    void StartPuzzle(PadLock& pad);
    void OnSerialChange();
    bool CheckSerial();
    void FinishPuzzle();
    void Cancel();
    void OnDisable() override;

private:
    void ResetPuzzle();
    void CheckSerialOp() { CheckSerial(); }

    std::vector<engine::Ref<PackLockButton>> _buttons;
    engine::Ref<PadLock> _padlock;
};
