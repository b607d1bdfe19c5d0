/*
 * Recorder lets a test see both what the engine calls and what a loader sets: callbacks append
 * "label.event" to the journal in the order they run, while the public fields hold loaded values
 * and the results of operations.
 */
#pragma once
// Components for engine tests: they write what happens to them into one shared journal.
#include <string>
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace enginetest {

std::vector<std::string>& Journal();

class Recorder : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Recorder>& t);
    // Counts constructions and never goes down when a recorder is destroyed; tests set it to 0
    // before they measure.
    static int constructed;
    Recorder() { ++constructed; }

    std::string label = "r";
    int number = 0;
    float amount = 0;
    engine::Vec3 direction{0};
    engine::Quat turn{1, 0, 0, 0};
    engine::Ref<engine::SceneObject> other;
    engine::Ref<Recorder> peer;
    std::vector<std::string> words;
    engine::ActionList onPoke;
    // Off by default, because entries from each frame would make exact comparisons of the journal
    // depend on the number of frames.
    bool recordUpdates = false;

    void Poke() { ++number; }
    void Add(int n) { number += n; }
    void Note(const std::string& w) { words.push_back(w); }
    void Vanish();  // delayed-call target

    void OnCreate() override { Journal().push_back(label + ".create"); }
    void OnEnable() override { Journal().push_back(label + ".enable"); }
    void Start() override { Journal().push_back(label + ".start"); }
    void Update() override {
        if (recordUpdates) Journal().push_back(label + ".update");
    }
    void FixedUpdate() override {
        if (recordUpdates) Journal().push_back(label + ".fixed");
    }
    void OnDisable() override { Journal().push_back(label + ".disable"); }
    void OnDestroy() override { Journal().push_back(label + ".destroy"); }
};

}  // namespace enginetest
