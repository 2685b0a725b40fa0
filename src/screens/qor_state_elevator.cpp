// The elevator screen's life: entering from a new game or from a room, the
// controls of the car, the agent and the pocket computer, the ride between
// stops, walking out into a room, the mission clock and its time-out, and the
// wipes.
#include "screens/qor_state_elevator.h"

#include <algorithm>

#include "actors/qor_agent.h"
#include "actors/qor_orb.h"
#include "actors/qor_robots.h"
#include "core/qor_game_world.h"
#include "engine/dd.h"
#include "engine/dd_sprites.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_mission_save.h"
#include "screens/qor_pause.h"
#include "screens/qor_screen_common.h"
#include "screens/qor_state_elevator_internal.h"
#include "services/qor_input.h"
#include "services/qor_sound.h"
#include "world/qor_complex.h"

bool QOR_ELV_PerformingEntryWipe = false;
bool QOR_ELV_PerformingExitWipe = false;
int QOR_ELV_WipeTime = 0;
bool QOR_ELV_NeedEntrySound = false;
bool QOR_ELV_PlayEntrySound = false;
int QOR_ELV_EntrySoundTime = 0;
int QOR_ELV_TopPos = 0;
int QOR_ELV_BottomPos = 0;
int QOR_ELV_ShaftBottomPos = 0;
int QOR_ELV_LastUpdateTime = 0;
int QOR_ELV_MoveStartTime = 0;
int QOR_ELV_MoveStartPos = 0;
int QOR_ELV_MoveDirection = 0;
bool QOR_ELV_JumpPressed = false;
int QOR_ELV_DirX = 0;
int QOR_ELV_DirY = 0;
bool QOR_ELV_PalmCompActive = false;
int QOR_ELV_MinAgentX = QOR_ELV_CAR_LEFT;
int QOR_ELV_MaxAgentX = QOR_ELV_CAR_RIGHT;
int QOR_ELV_FxChannel = -1;
bool QOR_ELV_LoseGame = false;
int QOR_ELV_LoseTime = 0;
int QOR_ELV_LeftSquare = 0;
int QOR_ELV_RightSquare = 0;

namespace {

constexpr int kWipeTime = 1000;
constexpr int kEntrySoundTime = 5000;
constexpr int kDyingTime = 2000;
constexpr int kUnitsPerSecond = 300;
constexpr int kAgentY = 188;
constexpr int kKeyEscape = 27;

// A continued mission's place in the elevator, for the next entry.
struct {
    bool pending = false;
    int shaft = 0;
    int position = 0;
    int agentX = 0;
} Resume;

const int kLeftSqX1[5] = {236, 169, 102, 36, 0};
const int kLeftSqX2[5] = {272, 236, 169, 102, 36};
const int kRightSqX1[5] = {368, 404, 471, 538, 604};
const int kRightSqX2[5] = {404, 471, 538, 604, 640};

int SquareOf(const int* x1, const int* x2, int x) {
    for (int i = 0; i < 5; ++i)
        if (x >= x1[i] && x < x2[i]) return i + 1;
    return 0;
}

void SetShaftLimits() {
    QOR_ELV_TopPos = QOR_COMPLEX_ElevatorTopPos(ElevatorShaft);
    QOR_ELV_BottomPos = QOR_COMPLEX_ElevatorBottomPos(ElevatorShaft);
    QOR_ELV_ShaftBottomPos = QOR_ELV_BottomPos + QOR_ELV_VIEW_HEIGHT;
}

// The doors at the car's stop decide how far the agent may walk; returns
// whether the stop is an upper one.
bool OpenDoors() {
    bool upper = false, left = false, right = false;
    QOR_COMPLEX_ElevatorExits(ElevatorShaft, ElevatorPos, &upper, &left, &right);
    QOR_ELV_MinAgentX = left ? QOR_ELV_LEFT_END : QOR_ELV_CAR_LEFT;
    QOR_ELV_MaxAgentX = right ? QOR_ELV_RIGHT_END : QOR_ELV_CAR_RIGHT;
    return upper;
}

void StopMotor() {
    if (QOR_ELV_FxChannel != -1) QOR_SOUND_StopFx(QOR_ELV_FxChannel);
    QOR_ELV_FxChannel = -1;
}

void MarkKnown(int cell, int floor) {
    if (cell < 0 || cell >= QOR_COMPLEX_CELLS || floor < 0 || floor >= QOR_COMPLEX_FLOORS) return;
    QOR_COMPLEX_ComplexMapKnown[cell][floor] = true;
}

// However the screen is left, the car stops where it is, and neither its
// motor nor the modem's dial tone loops on into the next screen.
void LeaveTo(int state) {
    QOR_ELV_MoveDirection = 0;
    StopMotor();
    QOR_PALMCOMP_StopSounds();
    GameState = state;
}

void OpenBench() {
    QOR_AGENT_SetAction(STAND);
    QOR_PALMCOMP_SetMode(PALMCOMP_MODE_PUZZLE);
    QOR_SOUND_PlayFx(FX_BEEP1);
}

void StartExitWipe() {
    QOR_ELV_PerformingExitWipe = true;
    QOR_ELV_WipeTime = 0;
}

// Walking off the end of an open corridor leaves for the room it leads to.
void WalkOut(bool upper, bool rightwards) {
    const int floor = ElevatorPos / QOR_ELEVATOR_FLOOR_HEIGHT;
    if (floor < 0 || floor >= QOR_COMPLEX_FLOORS) return;
    const int column = rightwards ? ElevatorShaft + 1 : ElevatorShaft;
    if (rightwards) RoomExitUsed = upper ? EXIT_TOP_RIGHT : EXIT_BOTTOM_RIGHT;
    else RoomExitUsed = upper ? EXIT_TOP_LEFT : EXIT_BOTTOM_LEFT;
    EntryRoom = QOR_COMPLEX_RoomMap[column][floor];
    EntryRoomX = column;
    EntryRoomY = floor;
    MarkKnown(2 * column, floor);
    StartExitWipe();
    QOR_AGENT_SetAction(STAND);
}

// Moves the car by the time since its ride began; returns true when it
// stopped in this step.
bool Ride(int now) {
    const int target = QOR_ELV_MoveDirection < 0 ? QOR_COMPLEX_NextStopUp(ElevatorShaft, ElevatorPos)
                                                 : QOR_COMPLEX_NextStopDown(ElevatorShaft, ElevatorPos);
    ElevatorPos = QOR_ELV_MoveStartPos + (now - QOR_ELV_MoveStartTime) * QOR_ELV_MoveDirection * kUnitsPerSecond / 1000;
    bool stopped = false;
    const bool passed = QOR_ELV_MoveDirection < 0 ? ElevatorPos < target : ElevatorPos > target;
    if (passed && QOR_ELV_DirY == 0) {
        ElevatorPos = target;
        stopped = true;
    }
    if (ElevatorPos < QOR_ELV_TopPos) {
        ElevatorPos = QOR_ELV_TopPos;
        stopped = true;
    } else if (ElevatorPos > QOR_ELV_BottomPos) {
        ElevatorPos = QOR_ELV_BottomPos;
        stopped = true;
    }
    if (stopped) {
        QOR_ELV_MoveDirection = 0;
        StopMotor();
        QOR_SOUND_PlayFx(FX_ELV_STOP);
    }
    return stopped;
}

// A frame under the pause panel: nothing moves and no clock runs; a ride is
// worked out from its start, which moves on with the frame.
void HoldStill(int now) {
    QOR_ELV_MoveStartTime += now - QOR_ELV_LastUpdateTime;
    StopMotor();
    DDSPRITE_SetStartTime(now);
    QOR_ELV_LastUpdateTime = now;
}

}  // namespace

int IdentifyLeftCorridorSq(int x) { return SquareOf(kLeftSqX1, kLeftSqX2, x); }
int IdentifyRightCorridorSq(int x) { return SquareOf(kRightSqX1, kRightSqX2, x); }

void TElevatorState::Enter() {
    QOR_ELV_LastUpdateTime = static_cast<int>(GetClock());
    QOR_ROBOT_StopSounds();
    QOR_ELV_JumpPressed = false;
    QOR_ELV_DirX = 0;
    QOR_ELV_DirY = 0;
    QOR_ELV_PalmCompActive = false;
    QOR_ELV_LoseGame = false;
    QOR_ELV_NeedEntrySound = false;
    QOR_ELV_PlayEntrySound = false;
    StopMotor();
    QOR_ELV_MoveDirection = 0;
    QOR_AGENT_SetMode(MODE_FREE);
    QOR_PAUSE_Reset();

    if (Resume.pending) {
        Resume.pending = false;
        ElevatorShaft = std::clamp(Resume.shaft, 0, QOR_COMPLEX_SHAFTS - 1);
        SetShaftLimits();
        ElevatorPos = std::clamp(Resume.position, QOR_ELV_TopPos, std::max(QOR_ELV_TopPos, QOR_ELV_BottomPos));
        QOR_AGENT_SetDisplayed(true);
        QOR_AGENT_SetAction(STAND);
        // The agent is placed by his root; the torso is where he was kept.
        const int torsoX = std::clamp(Resume.agentX, QOR_ELV_LEFT_END, QOR_ELV_RIGHT_END);
        QOR_AGENT_SetInitialKeyPosition(STAND_POS, torsoX, kAgentY);
        int x = 0, y = 0;
        QOR_AGENT_GetPartPosition(TORSO, x, y);
        QOR_AGENT_AdjustPosition(torsoX - x, 0);
    } else if (EntryRoom == -1) {
        ElevatorShaft = 0;
        SetShaftLimits();
        ElevatorPos = QOR_ELV_TopPos;
        QOR_AGENT_SetDisplayed(true);
        QOR_AGENT_SetAction(STAND);
        QOR_AGENT_SetInitialKeyPosition(STAND_POS, 328, kAgentY);
        QOR_ELV_NeedEntrySound = true;
        QOR_ELV_EntrySoundTime = 0;
    } else {
        QOR_AGENT_SetAction(STAND);
        const bool lower = RoomExitUsed == EXIT_BOTTOM_LEFT || RoomExitUsed == EXIT_BOTTOM_RIGHT;
        ElevatorPos = EntryRoomY * QOR_ELEVATOR_FLOOR_HEIGHT + (lower ? QOR_ELEVATOR_LOWER_STOP : 0);
        if (RoomExitUsed == EXIT_TOP_RIGHT || RoomExitUsed == EXIT_BOTTOM_RIGHT) {
            ElevatorShaft = EntryRoomX;
            QOR_AGENT_SetInitialKeyPosition(STAND_POS, -24, kAgentY);
        } else {
            ElevatorShaft = EntryRoomX - 1;
            QOR_AGENT_SetInitialKeyPosition(STAND_POS, 664, kAgentY);
        }
        // A room at the edge of the complex has no shaft on its outer side;
        // only a damaged complex could send the agent there.
        ElevatorShaft = std::clamp(ElevatorShaft, 0, QOR_COMPLEX_SHAFTS - 1);
        SetShaftLimits();
        QOR_AGENT_SetDisplayed(true);
    }
    OpenDoors();

    for (int i = 0; i < QOR_NUM_ROBOTS; ++i) {
        if (Robots[i] != nullptr) Robots[i]->SetActive(false);
        if (RobotZaps[i] != nullptr) RobotZaps[i]->SetActive(false);
    }
    if (OrbSprite != nullptr) OrbSprite->SetActive(false);
    QOR_ELV_FxChannel = -1;
    QOR_ELV_PerformingEntryWipe = true;
    QOR_ELV_PerformingExitWipe = false;
    QOR_ELV_WipeTime = 0;
}

void TElevatorState::InputPoll(int now) {
    if (QOR_PAUSE_Active()) return;
    if (QOR_ELV_PerformingEntryWipe || QOR_ELV_PerformingExitWipe || QOR_ELV_PlayEntrySound || QOR_ELV_LoseGame) return;
    const QOR_AGENT_ActionType action = QOR_AGENT_GetAction();
    if (action == TUMBLE_RIGHT || action == TUMBLE_LEFT) return;

    bool jump = false;
    QOR_INPUT_Poll(jump, QOR_ELV_DirX, QOR_ELV_DirY);
    QOR_ELV_PalmCompActive = QOR_PALMCOMP_GetMode() != PALMCOMP_MODE_MAP;
    if (QOR_ELV_PalmCompActive) {
        QOR_PALMCOMP_PollInput(now);
    } else if (QOR_ELV_DirX == 0 && QOR_ELV_DirY == 0 && jump && !QOR_ELV_JumpPressed) {
        OpenBench();
    } else {
        int x = 0, y = 0;
        QOR_AGENT_GetPartPosition(TORSO, x, y);
        const bool canMove = (QOR_ELV_DirY == -1 && ElevatorPos > QOR_ELV_TopPos) ||
                             (QOR_ELV_DirY == 1 && ElevatorPos < QOR_ELV_BottomPos);
        if (x >= QOR_ELV_CAR_LEFT && x <= QOR_ELV_CAR_RIGHT && QOR_AGENT_GetAction() == STAND && QOR_ELV_DirY != 0 &&
            QOR_ELV_DirY != QOR_ELV_MoveDirection && canMove) {
            QOR_ELV_MoveDirection = QOR_ELV_DirY;
            QOR_ELV_MoveStartTime = now;
            QOR_ELV_MoveStartPos = ElevatorPos;
            QOR_ELV_MinAgentX = QOR_ELV_CAR_LEFT;
            QOR_ELV_MaxAgentX = QOR_ELV_CAR_RIGHT;
            if (QOR_ELV_FxChannel == -1) QOR_ELV_FxChannel = QOR_SOUND_PlayFx(FX_ELV_START);
        }
        if (QOR_ELV_MoveDirection == 0) {
            // Facing a closed door at the end of his walk he stands rather
            // than run on the spot; facing away, the run turns him first.
            const int facing = QOR_AGENT_GetFacingDir();
            const bool blocked = (QOR_ELV_DirX == 1 && facing > 0 && x >= QOR_ELV_MaxAgentX) ||
                                 (QOR_ELV_DirX == -1 && facing < 0 && x <= QOR_ELV_MinAgentX);
            if (blocked && !jump) QOR_AGENT_SetAction(STAND);
            else if (QOR_ELV_DirX == 1) QOR_AGENT_SetAction(jump ? TUMBLE_RIGHT : RUN_RIGHT);
            else if (QOR_ELV_DirX == -1) QOR_AGENT_SetAction(jump ? TUMBLE_LEFT : RUN_LEFT);
            else QOR_AGENT_SetAction(STAND);
        }
    }
    QOR_ELV_JumpPressed = jump;
}

// The mouse works the pocket computer; on the map a click on it opens the
// bench, as the jump control does. A panel over the screen takes no clicks.
void TElevatorState::HandleMouse(QOR_MouseEventType what, int x, int y) {
    if (QOR_PAUSE_Active()) return;
    if (QOR_ELV_PerformingEntryWipe || QOR_ELV_PerformingExitWipe || QOR_ELV_PlayEntrySound || QOR_ELV_LoseGame) return;
    if (QOR_PALMCOMP_GetMode() == PALMCOMP_MODE_MAP) {
        const QOR_AGENT_ActionType action = QOR_AGENT_GetAction();
        if (what != MOUSE_DOWN || !QOR_PALMCOMP_IsOver(x, y) || action == TUMBLE_RIGHT || action == TUMBLE_LEFT) return;
        OpenBench();
        what = MOUSE_MOVE;  // the press opened the bench; the hand goes to it
    }
    QOR_PALMCOMP_HandleMouse(what, x, y, QOR_ELV_LastUpdateTime);
}

// ESCAPE asks before the mission is left; the save written as the elevator
// was entered stays, to be continued from the menu.
void TElevatorState::HandleKey(int key) {
    if (QOR_PAUSE_Active()) {
        const QOR_PAUSE_AnswerType answer = QOR_PAUSE_HandleKey(key);
        if (answer == PAUSE_ANSWER_LEAVE) LeaveTo(STATE_MAIN_MENU);
        // A ride that was stopped by the pause goes on with its motor.
        if (answer == PAUSE_ANSWER_GO_ON && QOR_ELV_MoveDirection != 0)
            QOR_ELV_FxChannel = QOR_SOUND_PlayFx(FX_ELV_START);
        return;
    }
    if (QOR_PAUSE_IsPauseKey(key)) QOR_PAUSE_Open(PAUSE_PAUSED);
    else if (key == kKeyEscape) QOR_PAUSE_Open(PAUSE_LEAVE, QOR_MISSION_Exists());
}

void TElevatorState::FocusLost() { QOR_PAUSE_Open(PAUSE_PAUSED); }

void TElevatorState::Update(int now) {
    if (QOR_PAUSE_Active()) {
        HoldStill(now);
        return;
    }
    const int dt = now - QOR_ELV_LastUpdateTime;
    QOR_GAMEWORLD_AdvanceTime(dt);

    if (!QOR_ELV_PerformingEntryWipe && !QOR_ELV_PerformingExitWipe && !QOR_ELV_PlayEntrySound) {
        if (MissionTimeLeft <= 0 && !QOR_ELV_LoseGame) {
            if (QOR_PALMCOMP_GetMode() != PALMCOMP_MODE_MAP) QOR_PALMCOMP_SetMode(PALMCOMP_MODE_MAP);
            QOR_ELV_LoseGame = true;
            QOR_ELV_LoseTime = 0;
            // The controls are no longer read, so a direction held now must
            // not keep the car running past its stops.
            QOR_ELV_DirX = 0;
            QOR_ELV_DirY = 0;
            QOR_AGENT_SetAction(DIE);
            QOR_SOUND_PlayFx(FX_EVIL_LAUGH);
        }
        if (QOR_ELV_LoseGame) {
            QOR_ELV_LoseTime += dt;
            if (QOR_ELV_LoseTime > kDyingTime) StartExitWipe();
        }
    }

    QOR_AGENT_Move(dt);
    int x = 0, y = 0;
    QOR_AGENT_GetPartPosition(TORSO, x, y);
    if (x < QOR_ELV_MinAgentX) {
        QOR_AGENT_AdjustPosition(QOR_ELV_MinAgentX - x, 0);
        x = QOR_ELV_MinAgentX;
        // A run that meets a closed door ends there.
        if (QOR_AGENT_GetAction() == RUN_LEFT) QOR_AGENT_SetAction(STAND);
    }
    if (x > QOR_ELV_MaxAgentX) {
        QOR_AGENT_AdjustPosition(QOR_ELV_MaxAgentX - x, 0);
        x = QOR_ELV_MaxAgentX;
        if (QOR_AGENT_GetAction() == RUN_RIGHT) QOR_AGENT_SetAction(STAND);
    }
    QOR_ELV_LeftSquare = IdentifyLeftCorridorSq(x);
    QOR_ELV_RightSquare = IdentifyRightCorridorSq(x);

    if (QOR_ELV_MoveDirection != 0) Ride(now);

    if (QOR_ELV_MoveDirection == 0 && !QOR_ELV_PerformingEntryWipe && !QOR_ELV_PerformingExitWipe) {
        const bool upper = OpenDoors();
        if (x == QOR_ELV_MinAgentX && QOR_ELV_MinAgentX == QOR_ELV_LEFT_END) WalkOut(upper, false);
        else if (x == QOR_ELV_MaxAgentX && QOR_ELV_MaxAgentX == QOR_ELV_RIGHT_END) WalkOut(upper, true);
    }
    const int floor = ElevatorPos / QOR_ELEVATOR_FLOOR_HEIGHT;
    MarkKnown(2 * ElevatorShaft + 1, floor);
    MarkKnown(2 * ElevatorShaft + 1, std::min(5, (ElevatorPos + 160) / QOR_ELEVATOR_FLOOR_HEIGHT));

    QOR_PALMCOMP_Update(now);
    QOR_ELV_LastUpdateTime = now;

    if (QOR_ELV_PlayEntrySound) {
        QOR_ELV_EntrySoundTime += dt;
        if (QOR_ELV_EntrySoundTime > kEntrySoundTime) {
            QOR_ELV_PlayEntrySound = false;
            DDSPRITE_SetStartTime(now);
        }
    }
    if (QOR_ELV_PerformingEntryWipe) {
        QOR_ELV_WipeTime += dt;
        if (QOR_ELV_WipeTime > kWipeTime) {
            QOR_ELV_PerformingEntryWipe = false;
            if (QOR_ELV_NeedEntrySound) {
                QOR_ELV_NeedEntrySound = false;
                QOR_ELV_PlayEntrySound = true;
                QOR_SOUND_PlayFx(FX_EVIL_VISITOR);
            }
            DDSPRITE_SetStartTime(now);
        }
    }
    if (QOR_ELV_PerformingExitWipe) {
        QOR_ELV_WipeTime += dt;
        if (QOR_ELV_WipeTime > kWipeTime) {
            if (QOR_ELV_LoseGame) {
                LeaveTo(STATE_END_SCORE);
            } else {
                QOR_ELV_PerformingExitWipe = false;
                DDSPRITE_SetStartTime(now);
                LeaveTo(STATE_ROOM);
            }
        }
    }
}

void TElevatorState::Draw(int now) {
    DDBitmap_SetClip(0, 0, 640, 480);
    if (QOR_SCREEN_DrawClosed(STATE_ELEVATOR)) return;
    // The pocket computer ends a row short of the screen's foot: that row is
    // black, not whatever the frame before left there.
    DDFillRect(g_pDDSBack, 0, 0, 479, 640, 480);
    DDBitmap_SetClip(0, 0, 640, QOR_ELV_VIEW_HEIGHT);
    QOR_ELV_DrawShaftView(QOR_ELV_LeftSquare, QOR_ELV_RightSquare);
    DDBitmap_SetClip(0, 0, 640, 480);
    QOR_PALMCOMP_Draw(now);
    QOR_ELV_DrawStatus();
    QOR_PAUSE_Draw();
    QOR_SCREEN_DrawRunningWipe(QOR_ELV_PerformingEntryWipe, QOR_ELV_WipeTime, false);
    QOR_SCREEN_DrawRunningWipe(QOR_ELV_PerformingExitWipe, QOR_ELV_WipeTime, true);
}

void QOR_ELEVATOR_ResumeAt(int shaft, int position, int agentX) {
    Resume.pending = true;
    Resume.shaft = shaft;
    Resume.position = position;
    Resume.agentX = agentX;
}

bool QOR_ELEVATOR_Initialise() {
    QOR_ELV_LoadImages();
    return true;
}

void QOR_ELEVATOR_CleanUp() {}
