// The options screen's module state, seen by its tests.
#pragma once

#include "engine/dd_bitmap.h"
#include "engine/dd_enum.h"

enum Options_MenuItemType : int {
    OPTIONS_DIFFICULTY = 0,
    OPTIONS_SOUND = 1,
    OPTIONS_INPUT = 2,
    OPTIONS_LOOK = 3,
    OPTIONS_EXIT = 4
};
DDENUM_INCREMENT(Options_MenuItemType)
DDENUM_DECREMENT(Options_MenuItemType)

// Rows of the key page: the five control keys in MoveKeys order, then "done".
enum MoveType : int { MOVE_LEFT = 0, MOVE_RIGHT = 1, MOVE_UP = 2, MOVE_DOWN = 3, MOVE_JUMP = 4, MOVE_DONE = 5 };
DDENUM_INCREMENT(MoveType)
DDENUM_DECREMENT(MoveType)

extern DDBitmap* QOR_OPTIONS_Background;
extern DDBitmap* QOR_OPTIONS_Info;
extern DDBitmap* QOR_OPTIONS_Items;
extern DDBitmap* QOR_OPTIONS_Keys;
extern DDBitmap* QOR_OPTIONS_Qmark;

extern int QOR_OPTIONS_LastUpdateTime;
extern bool QOR_OPTIONS_PerformingEntryWipe;
extern bool QOR_OPTIONS_PerformingExitWipe;
extern int QOR_OPTIONS_WipeTime;
extern bool QOR_OPTIONS_ConfigureKeys;
extern bool QOR_OPTION_GettingKey;
extern Options_MenuItemType QOR_OPTIONS_CurrentItem;
extern MoveType QOR_OPTIONS_Action;
extern int QOR_OPTIONS_QMarkFrame;
extern int QOR_OPTIONS_QMarkTime;

// The text of the input line: "KEYBOARD" or "JOYSTICK (name)" with the first
// ten characters of the chosen joystick's name.
const char* QOR_OPTIONS_InputText();

// Gives control `move` the key `key`. A key that another control already has
// is swapped: that control takes over `move`'s old key, so every control
// keeps a key of its own and no key does two things.
void QOR_OPTIONS_AssignKey(int move, int key);
