#pragma once
#include <string>

#include "app/playtest/PlaytestStep.h"

namespace playtest {

// The registered steps and expectation handlers.
namespace StepTable {
const StepFn* Find(const std::string& name);
const StepFn* FindExpect(const std::string& key);
}  // namespace StepTable

}  // namespace playtest
