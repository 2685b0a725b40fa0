// The room screen's life: entering a room at a door, the controls turned into
// the agent's actions, lift rides, searches, the terminal and code panels, the
// frame with its sprite steps and contact tests, leaving through a door,
// death and its time penalty, the time-out, and the wipes.
#include "screens/qor_state_room.h"

#include "actors/qor_agent.h"
#include "actors/qor_orb.h"
#include "actors/qor_robots.h"
#include "core/qor_game_world.h"
#include "core/qor_random.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_sprites.h"
#include "items/qor_codepanel.h"
#include "items/qor_items.h"
#include "platform/plat_keys.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_mission_save.h"
#include "screens/qor_pause.h"
#include "screens/qor_screen_common.h"
#include "screens/qor_state_room_internal.h"
#include "services/qor_input.h"
#include "services/qor_sound.h"
#include "world/qor_rooms.h"

int QOR_ROOMS_LastUpdateTime = 0;
bool QOR_ROOM_PerformingEntryWipe = false;
bool QOR_ROOM_PerformingExitWipe = false;
int QOR_ROOM_WipeTime = 0;
bool QOR_ROOM_NeedEntrySound = false;
bool QOR_ROOM_PlayEntrySound = false;
int QOR_ROOM_EntrySoundTime = 0;
QOR_ROOMPLAY_StateType QOR_ROOM_Movement;
bool& QOR_ROOM_JumpPressed = QOR_ROOM_Movement.jumpPressed;
int& QOR_ROOM_DirX = QOR_ROOM_Movement.dirX;
int& QOR_ROOM_DirY = QOR_ROOM_Movement.dirY;
int& QOR_ROOM_RunLeftLimit = QOR_ROOM_Movement.runLeftLimit;
int& QOR_ROOM_RunRightLimit = QOR_ROOM_Movement.runRightLimit;
int& QOR_ROOM_AgentOnMovingLift = QOR_ROOM_Movement.agentOnMovingLift;
int& QOR_ROOM_MovingLiftId = QOR_ROOM_Movement.movingLiftId;
int& QOR_ROOM_AgentLiftOffset = QOR_ROOM_Movement.agentLiftOffset;
bool QOR_ROOM_AgentDying = false;
bool QOR_ROOM_AgentFallDeath = false;
int QOR_ROOM_AgentDieTime = 0;
bool TerminalActive = false;
bool TerminalActivating = false;
int TerminalNumber = 0;
TerminalSelectionType TerminalSelection = SELECT_EXIT;
bool ShowingSelection = false;
bool SelectionAccepted = false;
bool SnoozeSelected = false;
int TerminalActivateTime = 0;
int TerminalSelectTime = 0;
TItem* QOR_ROOM_SearchItem = nullptr;
TItemCodePanel* QOR_ROOM_CodePanel = nullptr;
bool QOR_ROOM_WinGame = false;
bool QOR_ROOM_LoseGame = false;
bool QOR_ROOM_AbandonGame = false;

namespace {

constexpr int kWipeTime = 1000;
constexpr int kEntrySoundTime = 3000;
constexpr int kDyingTime = 2000;
constexpr int kKeyE = 0x45;
constexpr int kKeyT = 0x54;

void StartExitWipe() {
    QOR_ROOM_PerformingExitWipe = true;
    QOR_ROOM_WipeTime = 0;
}

// A choice on the terminal screen; one step per push, a choice per press.
void TerminalInput(int now, int previousDirY, bool jumpPress) {
    if (previousDirY == 0) {
        if (QOR_ROOM_DirY < 0 && TerminalSelection <= SELECT_SNOOZE) TerminalSelection++;
        else if (QOR_ROOM_DirY > 0 && TerminalSelection > SELECT_EXIT) TerminalSelection--;
    }
    if (!jumpPress) return;
    switch (TerminalSelection) {
    case SELECT_EXIT:
        if (SnoozeSelected && CurrentRoom != nullptr) CurrentRoom->ActivateSnooze(now);
        TerminalActive = false;
        // The robots must not jump by the time spent at the terminal.
        DDSPRITE_SetStartTime(now);
        return;
    case SELECT_SNOOZE:
        SelectionAccepted = NumRoboSnoozes > 0;
        if (SelectionAccepted) {
            SnoozeSelected = true;
            --NumRoboSnoozes;
        }
        break;
    case SELECT_LIFT_INIT:
        SelectionAccepted = NumLiftInits > 0;
        if (SelectionAccepted) {
            --NumLiftInits;
            if (CurrentRoom != nullptr) CurrentRoom->LiftInit();
        }
        break;
    }
    TerminalSelectTime = now;
    ShowingSelection = true;
}

// The agent has begun to use an item (he searches it): a search, the
// terminal, a code panel or the console.
void UseItem(TItem* item, int now) {
    QOR_ROOM_SearchItem = item;
    const int t = item->SearchTimeLeft();
    if (QOR_ITEMS_IsTerminalTime(t)) {
        QOR_ROBOT_StopSounds();
        TerminalActive = true;
        TerminalActivating = true;
        TerminalActivateTime = now;
        TerminalNumber = -t;
        SnoozeSelected = false;
    } else if (t == QOR_ITEMS_CODEPANEL_TIME) {
        QOR_ROOM_CodePanel = dynamic_cast<TItemCodePanel*>(item);
        if (QOR_ROOM_CodePanel != nullptr) QOR_ROOM_CodePanel->SetActive(now);
    } else if (t == QOR_ITEMS_CONTROL_ROOM_TIME) {
        if (QOR_PALMCOMP_IsPasswordComplete()) {
            QOR_ROOM_WinGame = true;
            StartExitWipe();
        }
    }
}

void Kill(QOR_SOUND_FxType fx, QOR_AGENT_ActionType action) {
    QOR_ROOM_AgentDying = true;
    QOR_ROOM_AgentDieTime = 0;
    // The search pose takes two steps to leave (its first change only puts
    // the figure back on its feet), also when the time-out has already let go
    // of the item: without the first step the death would never start.
    if (QOR_ROOM_SearchItem != nullptr || QOR_AGENT_GetAction() == SEARCH) {
        QOR_ROOM_SearchItem = nullptr;
        QOR_AGENT_SetAction(STAND);
    }
    QOR_SOUND_PlayFx(fx);
    QOR_AGENT_SetAction(action);
}

// The sprites catch up with the clock in steps of at most 20 ms, with the
// contact tests after every step so that nothing passes through the agent.
void StepSprites(int now) {
    int reached = 0;
    do {
        bool touched = false;
        reached =
            QOR_ROOMPLAY_StepSprites(*CurrentRoom, now, !QOR_ROOM_AgentDying && !QOR_ROOM_AgentFallDeath, &touched);
        if (touched) Kill(FX_AGENT_ZAP, ZAPPED);
    } while (reached < now);
}

// A frame under the pause panel: nothing moves and no clock runs. The times
// that are worked out from a start move with the frame, so that the robots,
// the terminal and the wipes go on where they stood.
void HoldStill(int now) {
    const int elapsed = now - QOR_ROOMS_LastUpdateTime;
    TerminalActivateTime += elapsed;
    TerminalSelectTime += elapsed;
    QOR_ROBOT_StopSounds();  // the robots' hum starts again with their next move
    DDSPRITE_SetStartTime(now);
    QOR_ROOMS_LastUpdateTime = now;
}

// The mission is given up from the pause panel: the room closes on the
// mission's end report, and the saved mission goes with it.
void Abandon() {
    DDErrorLog("The mission is abandoned.");
    QOR_MISSION_Remove();
    MissionAbandoned = true;
    QOR_ROOM_AbandonGame = true;
    QOR_ROOM_SearchItem = nullptr;
    TerminalActive = false;
    StartExitWipe();
}

}  // namespace

void TRoomState::Enter() {
    QOR_ROOMS_LastUpdateTime = static_cast<int>(GetClock());
    DDSPRITE_SetStartTime(QOR_ROOMS_LastUpdateTime);
    // A room number from outside the set (only a damaged complex gives one)
    // shows the first room rather than reading past the table.
    const int room = (EntryRoom >= 0 && EntryRoom < NumRooms) ? EntryRoom : 0;
    if (EntryRoom != room) DDErrorLogf("Error: Room %d is not in the room set.", EntryRoom);
    CurrentRoom = &Rooms[room];
    const int door = (RoomExitUsed >= EXIT_TOP_LEFT && RoomExitUsed <= EXIT_BOTTOM_RIGHT) ? RoomExitUsed : 0;
    CurrentRoom->Enter(static_cast<QOR_ROOM_ExitType>(door));
    QOR_ROOM_AgentDying = false;
    QOR_ROOM_AgentFallDeath = false;
    QOR_ROOM_NeedEntrySound = QOR_RANDOM_Next() % 100 <= 4;
    QOR_ROOM_PlayEntrySound = false;
    QOR_ROOM_EntrySoundTime = 0;

    QOR_AGENT_SetDisplayed(true);
    QOR_ROOMPLAY_PlaceAtDoor(*CurrentRoom, QOR_ROOM_Movement, static_cast<QOR_ROOM_ExitType>(door));

    TerminalActive = false;
    QOR_ROOM_SearchItem = nullptr;
    // A panel in use when the agent died is closed, so it does not stay
    // waiting for an answer that its player will never give.
    if (QOR_ROOM_CodePanel != nullptr) QOR_ROOM_CodePanel->Deactivate();
    QOR_ROOM_CodePanel = nullptr;
    QOR_ROOM_WinGame = false;
    QOR_ROOM_LoseGame = false;
    QOR_ROOM_AbandonGame = false;
    QOR_PAUSE_Reset();
    QOR_ROOM_PerformingEntryWipe = true;
    QOR_ROOM_PerformingExitWipe = false;
    QOR_ROOM_WipeTime = 0;
}

void TRoomState::InputPoll(int now) {
    if (QOR_PAUSE_Active()) return;
    if (QOR_ROOM_PerformingEntryWipe || QOR_ROOM_PerformingExitWipe || QOR_ROOM_PlayEntrySound || QOR_ROOM_AgentDying)
        return;
    const QOR_AGENT_ActionType before = QOR_AGENT_GetAction();
    const int previousDirY = QOR_ROOM_DirY;
    bool jump = false;
    QOR_INPUT_Poll(jump, QOR_ROOM_DirX, QOR_ROOM_DirY);
    const bool jumpPress = jump && !QOR_ROOM_JumpPressed;

    if (TerminalActive) {
        if (TerminalActivating || ShowingSelection) return;
        TerminalInput(now, previousDirY, jumpPress);
    } else if (QOR_ROOM_CodePanel != nullptr) {
        QOR_ROOM_CodePanel->PollInput(now);
        if (!QOR_ROOM_CodePanel->IsActive()) QOR_ROOM_CodePanel = nullptr;
    } else if (QOR_ROOM_SearchItem != nullptr) {
        // A search goes on only while up is held.
        if (QOR_ROOM_DirY != -1) {
            QOR_ROOM_SearchItem = nullptr;
            QOR_AGENT_SetAction(STAND);
        }
    } else if (CurrentRoom != nullptr) {
        TItem* item = nullptr;
        switch (QOR_ROOMPLAY_FreeMovement(*CurrentRoom, QOR_ROOM_Movement, before, jumpPress, &item)) {
        case ROOMPLAY_IGNORED: return;
        case ROOMPLAY_USE_ITEM: UseItem(item, now); return;
        case ROOMPLAY_MOVED: break;
        }
    } else {
        return;
    }
    QOR_ROOM_JumpPressed = jump;
}

void TRoomState::HandleKey(int key) {
    if (QOR_PAUSE_Active()) {
        if (QOR_PAUSE_HandleKey(key) == PAUSE_ANSWER_ABANDON) Abandon();
        return;
    }
    // A room that is closing has nothing left to pause.
    if (!QOR_ROOM_PerformingExitWipe) {
        if (QOR_PAUSE_IsPauseKey(key)) {
            QOR_PAUSE_Open(PAUSE_PAUSED);
            return;
        }
        if (key == VK_ESCAPE) {
            QOR_PAUSE_Open(PAUSE_CHOICE);
            return;
        }
    }
    if (!SpecialKeysEnabled) return;
    if (key == kKeyE) GameState = STATE_WIN;
    else if (key == kKeyT) MissionTimeLeft = 10000;
}

void TRoomState::UpdateAgent(int elapsed) {
    if (CurrentRoom == nullptr) return;
    const bool atLarge = !QOR_ROOM_AgentDying && !QOR_ROOM_AgentFallDeath && !QOR_ROOM_PerformingEntryWipe &&
                         !QOR_ROOM_PerformingExitWipe;
    const QOR_ROOMPLAY_MoveResult moved = QOR_ROOMPLAY_MoveAgent(*CurrentRoom, QOR_ROOM_Movement, elapsed, atLarge);
    if (moved.door >= 0) {
        RoomExitUsed = static_cast<QOR_ROOM_ExitType>(moved.door);
        StartExitWipe();
    }
    if (moved.fell) {
        QOR_ROOM_AgentFallDeath = true;
        QOR_ROOM_AgentDieTime = 0;
        QOR_SOUND_PlayFx(FX_AGENT);
    }
    if (!QOR_ROOM_PerformingExitWipe && (QOR_ROOM_AgentDying || QOR_ROOM_AgentFallDeath)) {
        QOR_ROOM_AgentDieTime += elapsed;
        if (QOR_ROOM_AgentDieTime > kDyingTime) StartExitWipe();
    }
}

void TRoomState::FocusLost() {
    if (!QOR_ROOM_PerformingExitWipe) QOR_PAUSE_Open(PAUSE_PAUSED);
}

void TRoomState::Update(int now) {
    if (QOR_PAUSE_Active()) {
        HoldStill(now);
        return;
    }
    const int elapsed = now - QOR_ROOMS_LastUpdateTime;
    QOR_GAMEWORLD_AdvanceTime(elapsed);
    const bool dead = QOR_ROOM_AgentDying || QOR_ROOM_AgentFallDeath;
    if (!QOR_ROOM_PerformingEntryWipe && !QOR_ROOM_PerformingExitWipe && !QOR_ROOM_PlayEntrySound && !dead &&
        MissionTimeLeft <= 0 && !QOR_ROOM_LoseGame) {
        // The terminal gives way so that the death is seen and runs its time.
        if (TerminalActive) {
            TerminalActive = false;
            DDSPRITE_SetStartTime(now);
        }
        QOR_ROOM_SearchItem = nullptr;
        QOR_ROOM_LoseGame = true;
        Kill(FX_EVIL_LAUGH, DIE);
    }

    if (TerminalActive) {
        UpdateTerminal(now);
    } else if (CurrentRoom != nullptr) {
        QOR_ROBOT_ClearSounds();
        CurrentRoom->Update(elapsed);
        UpdateAgent(elapsed);
        if (!QOR_ROOM_PerformingEntryWipe && !QOR_ROOM_PerformingExitWipe && !QOR_ROOM_PlayEntrySound) StepSprites(now);
        QOR_ROBOT_UpdateSounds();
        // The furniture's lights and the code panel's game: the room
        // screen's own, never part of the room's rules of movement.
        CurrentRoom->AnimateItems(elapsed);
        if (QOR_ROOM_SearchItem != nullptr) QOR_ROOM_Search(elapsed);
    }

    if (QOR_ROOM_PlayEntrySound) {
        QOR_ROOM_EntrySoundTime += elapsed;
        if (QOR_ROOM_EntrySoundTime > kEntrySoundTime) {
            QOR_ROOM_PlayEntrySound = false;
            DDSPRITE_SetStartTime(now);
        }
    }
    if (QOR_ROOM_PerformingEntryWipe) {
        QOR_ROOM_WipeTime += elapsed;
        if (QOR_ROOM_WipeTime > kWipeTime) {
            QOR_ROOM_PerformingEntryWipe = false;
            if (QOR_ROOM_NeedEntrySound) {
                QOR_SOUND_PlayFx(FX_EVIL_DESTROY);
                QOR_ROOM_PlayEntrySound = true;
            }
            DDSPRITE_SetStartTime(now);
        }
    }
    if (QOR_ROOM_PerformingExitWipe) {
        QOR_ROOM_WipeTime += elapsed;
        if (QOR_ROOM_WipeTime > kWipeTime) {
            QOR_ROOM_PerformingExitWipe = false;
            DDSPRITE_SetStartTime(now);
            const bool died = QOR_ROOM_AgentDying || QOR_ROOM_AgentFallDeath;
            if (QOR_ROOM_AbandonGame) {
                GameState = STATE_END_SCORE;
            } else if (died && QOR_ROOM_LoseGame) {
                GameState = STATE_END_SCORE;
            } else if (died) {
                QOR_GAMEWORLD_AdvanceTime(QOR_GAMEWORLD_NewAgentCost());
                if (CurrentRoom != nullptr) CurrentRoom->LiftInit();
                // The agent comes back in at the door: the mission is kept
                // as at any entry of a room.
                QOR_MISSION_Entering(STATE_ROOM, now);
                Enter();
            } else if (QOR_ROOM_WinGame) {
                GameState = STATE_WIN;
            } else {
                GameState = STATE_ELEVATOR;
            }
        }
    }
    QOR_ROOMS_LastUpdateTime = now;
}

// A room that restarted after a death shows its entry wipe at its start:
// black, as is the frame that leaves the room.
void TRoomState::Draw(int now) {
    DDBitmap_SetClip(0, 0, 640, 480);
    if (QOR_SCREEN_DrawClosed(STATE_ROOM)) return;
    if (TerminalActive) {
        DrawTerminal(now);
    } else if (CurrentRoom != nullptr) {
        CurrentRoom->Draw();
        QOR_ROBOTS_DrawBackLights(g_pDDSBack);
        DDSPRITE_DrawAll(g_pDDSBack);
        QOR_ORB_DrawBurst(g_pDDSBack, DDSPRITE_GetClock());
        QOR_ROBOTS_DrawFrontLights(g_pDDSBack);
        if (QOR_ROOM_SearchItem != nullptr) QOR_ROOM_DrawSearchPanel();
    }
    // The terminal fills the screen and shows the codes held itself.
    if (!TerminalActive) QOR_ROOM_DrawStatus(now);
    QOR_PAUSE_Draw();
    QOR_SCREEN_DrawRunningWipe(QOR_ROOM_PerformingEntryWipe, QOR_ROOM_WipeTime, false);
    QOR_SCREEN_DrawRunningWipe(QOR_ROOM_PerformingExitWipe, QOR_ROOM_WipeTime, true);
}
