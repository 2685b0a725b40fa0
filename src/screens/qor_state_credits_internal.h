// The credits screen's module state and its keys, seen by its tests.
#pragma once

#include "engine/dd_bitmap.h"
#include "platform/plat_keys.h"

// The testing keys of the room screen are switched on by F9 and off by F10
// here; the two robots turn their special colour while they are on.
constexpr int QOR_CREDITS_SPECIAL_KEYS_ON = VK_F9;
constexpr int QOR_CREDITS_SPECIAL_KEYS_OFF = VK_F10;
constexpr int QOR_CREDITS_COLOUR_NORMAL = 0;
constexpr int QOR_CREDITS_COLOUR_SPECIAL = 12;

extern DDBitmap* QOR_CREDITS_Background;
extern bool QOR_CREDITS_PerformingEntryWipe;
extern bool QOR_CREDITS_PerformingExitWipe;
extern int QOR_CREDITS_WipeTime;
extern int QOR_CREDITS_LastUpdateTime;
