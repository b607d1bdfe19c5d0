#pragma once
// A list of calls set in a scene (`action: [{target, component, call, arg}]`), plus listeners
// that code adds at run time.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace engine {

struct OpInfo;

struct Action {
    Ref<Component> target;
    const OpInfo* op = nullptr;
    OpArg arg;
    std::string where;  // file:line:column of the entry, for messages
};

class ActionList {
public:
    void Invoke() const;
    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }  // the scene's entries stay
    void Add(Action action) { actions.push_back(std::move(action)); }
    bool empty() const { return actions.empty() && _listeners.empty(); }
    size_t listenerCount() const { return _listeners.size(); }

    std::vector<Action> actions;

private:
    std::vector<std::function<void()>> _listeners;
};

// Runs one operation with a value converted for its argument. Throws std::invalid_argument when
// the value does not fit.
OpArg MakeOpArg(const OpInfo& op, const Value& v, RefResolver& r);
std::string CheckOpArg(const OpInfo& op, const Value* v, RefResolver& r);

template <>
struct FieldTraits<ActionList> {
    static const char* Name() { return "action list"; }
    static std::string Check(const Value& v, RefResolver& r);
    static void Apply(ActionList& m, const Value& v, RefResolver& r);
    static Value ToValue(const ActionList& m);
};

}  // namespace engine
