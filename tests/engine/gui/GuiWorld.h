/*
 * Lets a test load a scene, inject finger events in screen pixels and step the engine by hand.
 * Injected events wait in the input system until Frame runs the engine and the GUI routes them;
 * probes in the scene then write to the list behind Events. A scene must be loaded before Get can
 * find its objects.
 */
#pragma once
// A running engine with the input and GUI services and a scene from YAML text, for GUI tests.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "TempDir.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/PointerEvent.h"
#include "engine/gui/PointerReceiver.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneLoader.h"

namespace guitest {

std::vector<std::string>& Events();

// Writes what reaches it as "NAME.down/up/click/drag(ID)".
class PointerProbe : public engine::Component, public engine::gui::PointerReceiver {
public:
    static void Reflect(engine::TypeBuilder<PointerProbe>& t);
    int events = ALL;
    // The mask is a scene field: events: 8 leaves drags alone, events: 7 takes down, up and click.
    uint32_t pointerEvents() const override { return static_cast<uint32_t>(events); }
    void OnPointerDown(const engine::PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const engine::PointerEvent& e) override { Note("click", e); }
    void OnPointerDrag(const engine::PointerEvent& e) override { Note("drag", e); }
    // Overwritten by each event; holds what the text line leaves out, such as delta and
    // pressPosition.
    engine::PointerEvent last;

private:
    void Note(const char* what, const engine::PointerEvent& e);
};

class GuiWorld {
public:
    GuiWorld() {
        // The list is static and outlives each world, so lines from an earlier test must go.
        Events().clear();
        engine.AddModule(&input);
        engine.AddModule(&gui);
    }
    ~GuiWorld() {
        // Modules are unhooked here because gui and input are destroyed before engine, which was
        // given their addresses.
        engine.RemoveModule(&gui);
        engine.RemoveModule(&input);
    }

    void Load(const std::string& yaml) {
        // Gives each load in the process its own file name.
        static int serial = 0;
        auto path =
            (testsupport::TempDir("gui-tests") / ("scene-" + std::to_string(++serial) + ".yaml")).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the loader reads it.
        std::ofstream(path) << yaml;
        engine::SceneLoader loader;
        engine.SetActiveScene(loader.Load(path, "GuiTest"));
    }

    void Frame() { engine.Frame(1.0 / 60); }
    void Send(engine::InputEvent::Kind kind, int finger, engine::Vec2 p) {
        input.Inject(engine::InputEvent::Finger(kind, finger, p));
    }
    void Down(int finger, engine::Vec2 p) { Send(engine::InputEvent::Kind::FingerDown, finger, p); }
    void Move(int finger, engine::Vec2 p) { Send(engine::InputEvent::Kind::FingerMove, finger, p); }
    void Up(int finger, engine::Vec2 p) { Send(engine::InputEvent::Kind::FingerUp, finger, p); }

    template <typename T>
    T& Get(const std::string& path) {
        engine::SceneObject* o = engine.Find(path);
        // Throwing fails the test with the path instead of crashing on a null object.
        if (!o) throw std::runtime_error("no object " + path);
        T* c = o->GetComponent<T>();
        if (!c) throw std::runtime_error(path + " lacks the component");
        return *c;
    }

    engine::Engine engine;
    engine::InputSystem input{1280, 720};
    engine::gui::GuiSystem gui;
};

}  // namespace guitest
