/*
 * Registers PlaytestUsable with the engine as a kind of Usable.
 */
#include "kit/PlaytestUsable.h"

ZV_COMPONENT(PlaytestUsable, Usable)
