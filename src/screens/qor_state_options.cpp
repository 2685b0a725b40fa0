// The options screen: a menu page (difficulty, effect volume, input) and a key
// page on which each control key is chosen by pressing it. What the chosen
// difficulty costs and gives is shown on both pages.
#include "screens/qor_state_options.h"

#include <cstdio>
#include <cstring>

#include "core/qor_game_world.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_input.h"
#include "platform/plat_keys.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_screen_common.h"
#include "screens/qor_state_options_internal.h"
#include "services/qor_sound.h"

// Runs two pages over one set of module variables: a menu page and, while
// QOR_OPTIONS_ConfigureKeys is set, a key page. Enter resets that state, HandleKey passes each key
// press to the handler of the page shown, Update advances the question mark and the wipes, and
// Draw paints the result from the same variables. Choices are written straight into the game's
// settings as keys are pressed, so leaving has nothing to confirm or undo. Leaving only starts the
// exit wipe; Update changes to the main menu once that wipe has finished. The pictures must be
// loaded by QOR_OPTIONS_Initialise first, though drawing tolerates missing ones.
DDBitmap* QOR_OPTIONS_Background = nullptr;
DDBitmap* QOR_OPTIONS_Info = nullptr;
DDBitmap* QOR_OPTIONS_Items = nullptr;
DDBitmap* QOR_OPTIONS_Keys = nullptr;
DDBitmap* QOR_OPTIONS_Qmark = nullptr;

int QOR_OPTIONS_LastUpdateTime = 0;
bool QOR_OPTIONS_PerformingEntryWipe = false;
bool QOR_OPTIONS_PerformingExitWipe = false;
// Shared by the entry and exit wipes. They cannot overlap, because HandleKey drops keys while
// either one runs.
int QOR_OPTIONS_WipeTime = 0;
bool QOR_OPTIONS_ConfigureKeys = false;
// True only while the key page is open: the selected row is waiting for its new key.
bool QOR_OPTION_GettingKey = false;
Options_MenuItemType QOR_OPTIONS_CurrentItem = OPTIONS_DIFFICULTY;
MoveType QOR_OPTIONS_Action = MOVE_LEFT;
int QOR_OPTIONS_QMarkFrame = 0;
int QOR_OPTIONS_QMarkTime = 0;

namespace {

// The sheet holds 9 frames to a row, so 36 frames fill 4 rows; at 30 ms a frame one full turn
// takes about 1080 ms.
constexpr int kQMarkFrames = 36;
constexpr int kQMarkPeriod = 30;
constexpr int kHintX = 289;
constexpr int kHintY = 243;
constexpr int kHintW = 331;
constexpr int kHintH = 51;
constexpr int kPanelX = 19;
constexpr int kPanelY = 31;
constexpr int kPanelW = 600;
constexpr int kPanelH = 160;
constexpr int kKeyPictureX = 280;
constexpr int kKeyPicture = 20;
// Key pictures exist for codes 1 to 255, one per cell of a 16 by 16 sheet.
constexpr int kFirstKeyCode = 1;
constexpr int kLastKeyCode = 255;

// Made once per frame; long enough for "JOYSTICK (" + ten characters + ")".
char InputText[32];

// A picture that failed to load draws nothing (and fills no log).
void DrawSub(DDBitmap* bitmap, int x, int y, int sx, int sy, int w, int h) {
    if (bitmap != nullptr) DDBitmap_DrawSub(g_pDDSBack, bitmap, x, y, sx, sy, w, h);
}

void DrawValue(const char* text, int x, int y, bool selected) {
    DDBitmap* const font = selected ? PalmCompFont2 : PalmCompFont;
    if (font != nullptr) DDBitmap_DrawText(g_pDDSBack, font, text, x, y);
}

// Paints in layers: the plain panel, the hint, the selected row's strip over the panel, then one
// picture per control. The pictures come last because the strip spans the full panel width and
// would cover them.
void DrawKeyPage() {
    DrawSub(QOR_OPTIONS_Items, kPanelX, kPanelY, 0, 320, kPanelW, kPanelH);
    const int hintY = QOR_OPTIONS_Action == MOVE_DONE ? 104 : QOR_OPTION_GettingKey ? 156 : 208;
    DrawSub(QOR_OPTIONS_Info, kHintX, kHintY, 0, hintY, kHintW, kHintH);
    const int a = QOR_OPTIONS_Action;
    // Screen and sheet rows advance together by 22 pixels. For MOVE_JUMP (4) the strip goes to y
    // 143 and is cut from y 592.
    DrawSub(QOR_OPTIONS_Items, kPanelX, 55 + 22 * a, 0, 504 + 22 * a, kPanelW, 22);
    for (int m = MOVE_LEFT; m <= MOVE_JUMP; ++m) {
        const int y = 55 + 22 * m;
        if (QOR_OPTION_GettingKey && m == QOR_OPTIONS_Action) {
            const int f = QOR_OPTIONS_QMarkFrame;
            // Frame 20 is column 2, row 2 of the sheet, cut from (40, 40).
            DrawSub(QOR_OPTIONS_Qmark, kKeyPictureX, y, (f % 9) * kKeyPicture, (f / 9) * kKeyPicture, kKeyPicture,
                    kKeyPicture);
        } else {
            // Skipping leaves the row without a picture; the code is tested before it is used to
            // find a cell.
            if (MoveKeys[m] < kFirstKeyCode || MoveKeys[m] > kLastKeyCode) continue;  // a hand-edited settings file
            // Bound by place, shown as the player's layout labels the key.
            const int k = PLAT_KeyLabel(MoveKeys[m]);
            // Label code 65 is column 1, row 4, cut from (20, 80).
            DrawSub(QOR_OPTIONS_Keys, kKeyPictureX, y, (k % 16) * kKeyPicture, (k / 16) * kKeyPicture, kKeyPicture,
                    kKeyPicture);
        }
    }
}

// Values are drawn after the selected strip so that it does not cover them. Their rows (53, 76,
// 99, 122) keep the strip's 23 pixel spacing, so moving one means moving the other.
void DrawMenuPage() {
    const int i = QOR_OPTIONS_CurrentItem;
    DrawSub(QOR_OPTIONS_Items, kPanelX, kPanelY, 0, 0, kPanelW, kPanelH);
    DrawSub(QOR_OPTIONS_Items, kPanelX, 56 + 23 * i, 0, 185 + 23 * i, kPanelW, 23);
    const int hintY = QOR_OPTIONS_CurrentItem == OPTIONS_INPUT ? 52 : QOR_OPTIONS_CurrentItem == OPTIONS_EXIT ? 104 : 0;
    DrawSub(QOR_OPTIONS_Info, kHintX, kHintY, 0, hintY, kHintW, kHintH);

    DrawValue(DifficultyText[Difficulty], 290, 53, QOR_OPTIONS_CurrentItem == OPTIONS_DIFFICULTY);
    char volume[8];
    std::snprintf(volume, sizeof volume, "%d%%", SoundFxVol);
    DrawValue(volume, 290, 76, QOR_OPTIONS_CurrentItem == OPTIONS_SOUND);
    DrawValue(QOR_OPTIONS_InputText(), 290, 99, QOR_OPTIONS_CurrentItem == OPTIONS_INPUT);
    DrawValue(LookText[Look], 290, 122, QOR_OPTIONS_CurrentItem == OPTIONS_LOOK);
}

// Reads the tables at the current Difficulty on each frame, so the figures follow an arrow press
// at once.
void DrawDifficultyDetails() {
    char text[24];
    std::snprintf(text, sizeof text, "%d", InitialRoboSnoozes[Difficulty]);
    DrawValue(text, 300, 374, false);
    std::snprintf(text, sizeof text, "%d", InitialLiftInits[Difficulty]);
    DrawValue(text, 300, 397, false);
    // The table is in milliseconds, and whole division drops any part minute: 150000 would show as
    // 2.
    std::snprintf(text, sizeof text, "%d minutes.", AgentReplacementTime[Difficulty] / 60000);
    DrawValue(text, 300, 420, false);
}

// Sets the wipe going but does not change state; Update does that when the wipe ends.
void StartLeaving() {
    QOR_OPTIONS_PerformingExitWipe = true;
    QOR_OPTIONS_WipeTime = 0;
}

void MenuKey(int key) {
    switch (key) {
    case VK_UP:
        if (QOR_OPTIONS_CurrentItem == OPTIONS_DIFFICULTY) QOR_OPTIONS_CurrentItem = OPTIONS_EXIT;
        else QOR_OPTIONS_CurrentItem--;
        break;
    case VK_DOWN:
        if (QOR_OPTIONS_CurrentItem == OPTIONS_EXIT) QOR_OPTIONS_CurrentItem = OPTIONS_DIFFICULTY;
        else QOR_OPTIONS_CurrentItem++;
        break;
    case VK_LEFT:
        if (QOR_OPTIONS_CurrentItem == OPTIONS_DIFFICULTY) {
            if (Difficulty > EASY) Difficulty--;
        } else if (QOR_OPTIONS_CurrentItem == OPTIONS_SOUND) {
            // Stops at 0 instead of going negative: 37 becomes 27, and 7 becomes 0.
            SoundFxVol = SoundFxVol >= 10 ? SoundFxVol - 10 : 0;
            QOR_SOUND_SetFxVolume(SoundFxVol);
        } else if (QOR_OPTIONS_CurrentItem == OPTIONS_INPUT && UseJoystick) {
            // Keyboard and joysticks form one line of choices, so a step left from joystick 0
            // arrives at the keyboard.
            if (JoystickNumber > 0) --JoystickNumber;
            else UseJoystick = false;
        } else if (QOR_OPTIONS_CurrentItem == OPTIONS_LOOK) {
            Look = LOOK_DETAILED;
        }
        break;
    case VK_RIGHT:
        if (QOR_OPTIONS_CurrentItem == OPTIONS_DIFFICULTY) {
            if (Difficulty < HARD) Difficulty++;
        } else if (QOR_OPTIONS_CurrentItem == OPTIONS_SOUND) {
            SoundFxVol = SoundFxVol <= 90 ? SoundFxVol + 10 : 100;
            QOR_SOUND_SetFxVolume(SoundFxVol);
        } else if (QOR_OPTIONS_CurrentItem == OPTIONS_INPUT) {
            // The joysticks are counted at the press. With two connected, repeated presses go from
            // keyboard to joystick 0, then 1, and stay there.
            if (!UseJoystick) {
                if (DDInput_NumJoysticks() > 0) {
                    UseJoystick = true;
                    JoystickNumber = 0;
                }
            } else if (JoystickNumber < DDInput_NumJoysticks() - 1) {
                ++JoystickNumber;
            }
        } else if (QOR_OPTIONS_CurrentItem == OPTIONS_LOOK) {
            Look = LOOK_CLASSIC;
        }
        break;
    case VK_RETURN:
        if (QOR_OPTIONS_CurrentItem == OPTIONS_INPUT) {
            // Opens the key page even when a joystick is selected, on its first row and not yet
            // waiting for a key.
            QOR_OPTIONS_ConfigureKeys = true;
            QOR_OPTION_GettingKey = false;
            QOR_OPTIONS_Action = MOVE_LEFT;
        } else if (QOR_OPTIONS_CurrentItem == OPTIONS_EXIT) {
            StartLeaving();
        }
        break;
    // ESCAPE leaves as on every other screen.
    case VK_ESCAPE: StartLeaving(); break;
    default: break;
    }
}

// Has two modes. While waiting for a key, arrows and RETURN are candidates for assignment like
// other keys; otherwise they move between rows and select.
void KeyPageKey(int key) {
    if (QOR_OPTION_GettingKey) {
        // Tested before the range, which ESCAPE's code 27 also satisfies; so ESCAPE cancels and
        // cannot be assigned. Codes outside the range are ignored and the wait goes on.
        if (key == VK_ESCAPE) {
            QOR_OPTION_GettingKey = false;
        } else if (key >= kFirstKeyCode && key <= kLastKeyCode) {
            QOR_OPTIONS_AssignKey(QOR_OPTIONS_Action, key);
            QOR_OPTION_GettingKey = false;
        }
        // Keeps the key just taken from also acting as navigation, such as a newly assigned UP
        // moving the row.
        return;
    }
    switch (key) {
    case VK_UP:
        // Wrapping is handled before the decrement, so the row stays within MOVE_LEFT to
        // MOVE_DONE.
        if (QOR_OPTIONS_Action == MOVE_LEFT) QOR_OPTIONS_Action = MOVE_DONE;
        else QOR_OPTIONS_Action--;
        break;
    case VK_DOWN:
        if (QOR_OPTIONS_Action == MOVE_DONE) QOR_OPTIONS_Action = MOVE_LEFT;
        else QOR_OPTIONS_Action++;
        break;
    // ESCAPE steps back to the options, as DONE does.
    case VK_ESCAPE: QOR_OPTIONS_ConfigureKeys = false; break;
    case VK_RETURN:
        if (QOR_OPTIONS_Action == MOVE_DONE) {
            QOR_OPTIONS_ConfigureKeys = false;
        } else {
            QOR_OPTION_GettingKey = true;
            QOR_OPTIONS_QMarkFrame = 0;
            QOR_OPTIONS_QMarkTime = 0;
        }
        break;
    default: break;
    }
}

}  // namespace

// The joystick text lives in one static buffer that the next such call overwrites, so use it
// before calling again. At most 21 characters and the terminator are written, within its 32.
const char* QOR_OPTIONS_InputText() {
    if (!UseJoystick) return "KEYBOARD";
    std::snprintf(InputText, sizeof InputText, "JOYSTICK (%.10s)", DDInput_JoystickName(JoystickNumber));
    return InputText;
}

// Ignores rows without a key, such as MOVE_DONE. The loop must run before the final write because
// it hands out the old key: with left 37 and right 39, giving 39 to left first sets right to 37,
// then left to 39.
void QOR_OPTIONS_AssignKey(int move, int key) {
    if (move < MOVE_LEFT || move > MOVE_JUMP) return;
    for (int other = MOVE_LEFT; other <= MOVE_JUMP; ++other) {
        if (other != move && MoveKeys[other] == key) MoveKeys[other] = MoveKeys[move];
    }
    MoveKeys[move] = key;
}

// Takes the clock afresh so that time spent on other screens does not count in the first step.
void TOptionsState::Enter() {
    QOR_OPTIONS_LastUpdateTime = static_cast<int>(GetClock());
    QOR_OPTIONS_PerformingEntryWipe = true;
    QOR_OPTIONS_PerformingExitWipe = false;
    QOR_OPTIONS_WipeTime = 0;
    QOR_OPTIONS_ConfigureKeys = false;
    QOR_OPTION_GettingKey = false;
    QOR_OPTIONS_CurrentItem = OPTIONS_DIFFICULTY;
    QOR_SCREEN_HideActors();
}

void TOptionsState::Update(int now) {
    int dt = now - QOR_OPTIONS_LastUpdateTime;
    if (dt < 0) dt = 0;
    if (QOR_OPTIONS_ConfigureKeys) {
        // The question mark turns at most one step a frame: a long frame
        // slows it down rather than making it jump.
        QOR_OPTIONS_QMarkTime += dt;
        // Time left over is kept: a 100 ms frame turns the mark once and leaves 70 ms for later
        // frames.
        if (QOR_OPTIONS_QMarkTime > kQMarkPeriod) {
            QOR_OPTIONS_QMarkFrame = (QOR_OPTIONS_QMarkFrame + 1) % kQMarkFrames;
            QOR_OPTIONS_QMarkTime -= kQMarkPeriod;
        }
    }
    QOR_SCREEN_StepWipe(QOR_OPTIONS_PerformingEntryWipe, QOR_OPTIONS_WipeTime, dt);
    if (QOR_SCREEN_StepWipe(QOR_OPTIONS_PerformingExitWipe, QOR_OPTIONS_WipeTime, dt))
        QOR_SCREEN_LeaveTo(STATE_MAIN_MENU, now);
    QOR_OPTIONS_LastUpdateTime = now;
}

// The wipes are painted last so that they lie over the finished page. A closed screen ends the
// frame before anything else is drawn.
void TOptionsState::Draw(int) {
    DDBitmap_SetClip(0, 0, 640, 480);
    if (QOR_SCREEN_DrawClosed(STATE_OPTIONS)) return;
    if (QOR_OPTIONS_Background != nullptr) DDBitmap_Draw(g_pDDSBack, QOR_OPTIONS_Background, 0, 0);
    if (QOR_OPTIONS_ConfigureKeys) DrawKeyPage();
    else DrawMenuPage();
    DrawDifficultyDetails();
    QOR_SCREEN_DrawRunningWipe(QOR_OPTIONS_PerformingEntryWipe, QOR_OPTIONS_WipeTime, false);
    QOR_SCREEN_DrawRunningWipe(QOR_OPTIONS_PerformingExitWipe, QOR_OPTIONS_WipeTime, true);
}

// Nothing is polled here; the screen works from single key presses through HandleKey.
void TOptionsState::InputPoll(int) {}

void TOptionsState::HandleKey(int key) {
    if (QOR_OPTIONS_PerformingEntryWipe || QOR_OPTIONS_PerformingExitWipe) return;
    if (QOR_OPTIONS_ConfigureKeys) KeyPageKey(key);
    else MenuKey(key);
}

// Returns true even when a picture fails, so a missing file does not report failure to the caller.
bool QOR_OPTIONS_Initialise() {
    // Each picture is tried only when the ones before it loaded.
    struct Picture {
        DDBitmap** bitmap;
        const char* file;
        const char* failure;
        bool blackTransparent;
    };
    const Picture pictures[] = {
        {&QOR_OPTIONS_Background, "gfx\\qor_options_bg.bmp", "Failed to load options background bitmap.", false},
        {&QOR_OPTIONS_Info, "gfx\\qor_options_info.bmp", "Failed to load options info bitmap.", false},
        {&QOR_OPTIONS_Items, "gfx\\qor_options_items.bmp", "Failed to load options items bitmap.", false},
        {&QOR_OPTIONS_Keys, "gfx\\allkeys.bmp", "Failed to load keys bitmap.", true},
        {&QOR_OPTIONS_Qmark, "gfx\\qmark.bmp", "Failed to load qmark bitmap.", true},
    };
    // Clears every pointer first, because the loop below stops at a failure and the later pictures
    // must then read as null for the drawing checks.
    for (const Picture& p : pictures) *p.bitmap = nullptr;
    for (const Picture& p : pictures) {
        *p.bitmap = DDBITMAP_Load(p.file);
        if (*p.bitmap == nullptr) {
            DDErrorLog(p.failure);
            break;
        }
        // Colour 0 is left undrawn in the key and question mark pictures, letting the row strip
        // show through behind them.
        if (p.blackTransparent) DDBitmap_SetTransparent(*p.bitmap, 0);
    }
    return true;
}

void QOR_OPTIONS_CleanUp() {}
