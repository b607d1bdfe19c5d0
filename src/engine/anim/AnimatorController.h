#pragma once
// An animation controller asset (content/animators/*.yaml): parameters, states with their
// lengths, clips and events, and the transitions between them. Read once, shared by every
// animator that names it; animators keep their own parameter values and time.
//
//   parameters: {open: bool, push: trigger, blend: {type: float, default: 0.5}}
//   entry: Closed                       # the first state when left out
//   clips:
//     Swing:
//       loop: false
//       tracks:
//         - path: Hinge                 # below the animator's object; "" is the object itself
//           rotation: [{time: 0, value: [0, 0, 0]}, {time: 1, value: [0, 90, 0]}]
//   states:
//     Closed: {length: 1}
//     Opening:
//       clip: Swing                     # its length is the clip's
//       speed: 1
//       events: [{time: 0.5, call: Creak}]   # seconds into each pass; calls an operation
//       transitions:
//         - {to: Open, exitTime: 1}     # normalized time of this state
//         - {to: Closed, conditions: [{param: open, equals: false}], duration: 0.2}
//   anyState:
//     - {to: Closed, conditions: [{param: push}]}   # a trigger, consumed by the transition
//
// Any-state transitions are tried first, then the current state's, in the order written; at
// most one is taken per frame, and none interrupts a cross-fade.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/SceneObject.h"  // OpArg holds references

namespace engine {

class AnimatorController {
public:
    enum class ParamType { Bool, Trigger, Float };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Bool;
        float defaultValue = 0;  // bools and triggers as 0 or 1
    };
    enum class Test { IsTrue, IsFalse, Trigger, Greater, Less };
    struct Condition {
        int param = 0;
        Test test = Test::Trigger;
        float threshold = 0;
    };
    struct Transition {
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 0;   // normalized
        float duration = 0;   // seconds of cross-fade; 0 is instant
        bool toSelf = false;  // any-state transitions only: may restart the state it leads to
    };
    struct Event {
        float time = 0;  // seconds into a pass of the state
        std::string call;
        bool hasArg = false;
        Value argValue;  // as written, to tell which operations it fits
        OpArg arg;       // built once: calls pass it as it is
        std::string where;
    };
    struct State {
        std::string name;
        int clip = -1;
        float length = 1;  // seconds
        bool loop = false;
        float speed = 1;
        std::vector<Event> events;
        std::vector<Transition> transitions;
    };

    std::string file;
    std::vector<Parameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<State> states;
    std::vector<Transition> anyState;
    std::vector<std::string> targetPaths;  // every path the clips animate
    int entry = 0;

    // Throws DataError naming file:line:column.
    static std::shared_ptr<const AnimatorController> Parse(const Value& root, const std::string& file);

    int FindState(std::string_view name) const;      // -1 when absent
    int FindParameter(std::string_view name) const;  // -1 when absent
};

}  // namespace engine
