#pragma once
// What the pointer steps share: reading `pointer` and a place (`object: PATH`, the centre of
// that GUI object's rectangle, or `at: [x, y]`, screen pixels from the bottom left), and feeding
// presses, moves and releases to the input service as a finger (ids 0 and up) or the left
// mouse button (-1) would. The events go through the GUI's event system like a player's.
#include "app/playtest/PlaytestStep.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace playtest {

int PointerIdOf(StepContext& ctx);
// [x, y]; throws DataError naming `key` otherwise.
engine::Vec2 VectorOf(const engine::Value& v, const char* key);
// Where an object is on screen: the centre of a GUI object's rectangle, or where the drawing
// camera shows a thing in the 3D view (a DataError when it is out of view).
engine::Vec2 PlaceOfObject(StepContext& ctx, const engine::Value& path);
// The place named by `object` or `at` in `map`; false when neither is given.
bool PlaceOf(StepContext& ctx, const engine::Value& map, engine::Vec2& out);
// Where the pointer is now: its touch, or the mouse; false when the finger is not down.
bool CurrentPlace(int pointer, engine::Vec2& out);
bool IsDown(int pointer);

void InjectPress(StepContext& ctx, int pointer, engine::Vec2 p);
void InjectMove(StepContext& ctx, int pointer, engine::Vec2 p);
void InjectRelease(StepContext& ctx, int pointer, engine::Vec2 p);
void InjectKey(StepContext& ctx, engine::KeyCode key, bool down);

std::string Describe(int pointer, engine::Vec2 p);

}  // namespace playtest
