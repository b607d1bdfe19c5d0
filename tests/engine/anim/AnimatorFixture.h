#pragma once
// Animators on objects built in code, with controllers written into a content folder of this
// test process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace animtest {

// Receives animation events: counts them and notes the frame of each.
class EventCounter final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<EventCounter>& t);
    int steps = 0;
    std::vector<std::string> words;
    float amount = 0;
    void Step() { ++steps; }
    void Say(const std::string& w) { words.push_back(w); }
    void Amount(float f) { amount = f; }
    void Throw() { throw std::runtime_error("jammed"); }
};

class AnimatorFixture : public testing::Test {
protected:
    void SetUp() override {
        root = testsupport::TempDir("anim-tests");
        std::filesystem::create_directories(root / "animators");
        engine::AnimatorControllerLibrary::Get().SetContentRoot(root.string());
        engine::LogCapture::Clear();
    }
    void TearDown() override {
        engine::AnimatorControllerLibrary::Get().SetContentRoot(std::string(ZV_SOURCE_DIR) + "/content");
    }

    std::string Write(const std::string& name, const std::string& text) {
        auto file = root / "animators" / (name + ".yaml");
        std::ofstream(file) << text;
        engine::AnimatorControllerLibrary::Get().Clear();
        return file.string();
    }
    // An object "Thing" with the given children (paths, made as needed) and an animator.
    engine::Animator& Make(const std::string& controller, const std::vector<std::string>& children = {}) {
        object = &engine.activeScene().CreateObject("Thing");
        for (const std::string& path : children) {
            engine::Transform* at = &object->transform();
            size_t start = 0;
            while (start <= path.size()) {
                size_t end = std::min(path.find('/', start), path.size());
                std::string name = path.substr(start, end - start);
                engine::Transform* next = at->Find(name);
                if (!next) {
                    next = &engine.activeScene().CreateObject(name).transform();
                    next->SetParent(at, false);
                }
                at = next;
                start = end + 1;
            }
        }
        counter = &object->AddComponent<EventCounter>();
        auto& a = object->AddComponent<engine::Animator>();
        a.controller = engine::AnimatorControllerAsset(controller);
        return a;
    }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    // Counts the errors that mention `needle` (and expects them: they do not fail the test).
    static long Errors(const std::string& needle) { return engine::LogCapture::ExpectFailures(needle); }

    std::filesystem::path root;
    engine::Engine engine;
    engine::SceneObject* object = nullptr;
    EventCounter* counter = nullptr;
};

}  // namespace animtest
