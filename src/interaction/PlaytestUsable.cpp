/*
 * Registers PlaytestUsable with the engine as a kind of Usable.
 */
#include "interaction/PlaytestUsable.h"

ZV_COMPONENT(PlaytestUsable, Usable)
