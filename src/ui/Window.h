#pragma once
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// A menu, dialog or overlay of a scene, known by its key. Open is its object being active.
class Window : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Window>& t);

    std::string key;

    // Subclasses add to opening (the lives window shows the count and closes itself).
    virtual void Open();
    void Close();
    bool isOpen() const { return gameObject().activeSelf(); }
};
