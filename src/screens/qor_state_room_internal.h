// The room screen's module state, shared between its files and seen by its
// tests.
#pragma once

#include <cstddef>

#include "actors/qor_room_play.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_enum.h"

class TItem;
class TItemCodePanel;

enum TerminalSelectionType : int { SELECT_EXIT = 0, SELECT_SNOOZE = 1, SELECT_LIFT_INIT = 2 };
DDENUM_INCREMENT(TerminalSelectionType)
DDENUM_DECREMENT(TerminalSelectionType)

extern int QOR_ROOMS_LastUpdateTime;
extern bool QOR_ROOM_PerformingEntryWipe;
extern bool QOR_ROOM_PerformingExitWipe;
extern int QOR_ROOM_WipeTime;
extern bool QOR_ROOM_NeedEntrySound;
extern bool QOR_ROOM_PlayEntrySound;
extern int QOR_ROOM_EntrySoundTime;
// The agent's movement state, kept in the shape the room's shared rules of
// movement use; the names below are its fields.
extern QOR_ROOMPLAY_StateType QOR_ROOM_Movement;
extern bool& QOR_ROOM_JumpPressed;
extern int& QOR_ROOM_DirX;
extern int& QOR_ROOM_DirY;
extern int& QOR_ROOM_RunLeftLimit;
extern int& QOR_ROOM_RunRightLimit;
extern int& QOR_ROOM_AgentOnMovingLift;
extern int& QOR_ROOM_MovingLiftId;
extern int& QOR_ROOM_AgentLiftOffset;
extern bool QOR_ROOM_AgentDying;
extern bool QOR_ROOM_AgentFallDeath;
extern int QOR_ROOM_AgentDieTime;
extern DDBitmap* TerminalBmp;
extern bool TerminalActive;
extern bool TerminalActivating;
extern int TerminalNumber;
extern TerminalSelectionType TerminalSelection;
extern const int TerminalSelectY[3];
extern bool ShowingSelection;
extern bool SelectionAccepted;
extern bool SnoozeSelected;
extern int TerminalActivateTime;
extern int TerminalSelectTime;
extern DDBitmap* SearchInfoBmp;
extern TItem* QOR_ROOM_SearchItem;
extern TItemCodePanel* QOR_ROOM_CodePanel;
extern bool QOR_ROOM_WinGame;
extern bool QOR_ROOM_LoseGame;
// The player gave the mission up from the pause panel: the exit wipe leads to
// the end report.
extern bool QOR_ROOM_AbandonGame;

// The search's step: the item's search time runs down by `elapsed`, and a
// search completed in this step takes effect, once (room_panels.cpp).
void QOR_ROOM_Search(int elapsed);
// The search panel over the agent: the bar while searching, then what was
// found.
void QOR_ROOM_DrawSearchPanel();
// Where that panel goes for the agent's torso at (torsoX, torsoY): above the
// head, or beside the agent where the top of the screen leaves no room above.
void QOR_ROOM_SearchPanelPlace(int torsoX, int torsoY, int& px, int& py);

// The status band at the foot of the room (the mission clock, the codes held,
// what has been found, a snooze running) and the notice of a death or the
// time running out over the room (room_status.cpp).
void QOR_ROOM_DrawStatus(int now);
// The terminal's own lines: the codes of each kind held, and the player's
// keys that choose and select (room_status.cpp).
void QOR_ROOM_DrawTerminalNotes();
// The terminal's line of keys, "UP / DOWN: CHOOSE     CTRL: SELECT" with the
// player's own.
void QOR_ROOM_TerminalKeysText(char* out, std::size_t size);
