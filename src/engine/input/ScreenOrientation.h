/*
 * Lists the ways a screen can be turned, plus automatic rotation.
 */
#pragma once

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

}  // namespace engine
