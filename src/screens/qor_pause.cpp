// The pause panel of the room and the elevator: which panel is up, the key
// that answers it and the glass it is drawn on.
#include "screens/qor_pause.h"

#include "core/qor_game_world.h"
#include "core/qor_settings.h"
#include "platform/plat_keys.h"
#include "screens/qor_screen_common.h"

namespace {

// Runs one modal panel over the play screens. Opening it notes whether the clock flag was already
// set and then sets it; keys are read according to the panel that is up, and an answer takes the
// panel down and puts the flag back as noted. Drawing only reads this state, and acting on an
// answer is left to the caller.
constexpr int kKeyP = 'P';
constexpr int kCentreX = 320;
constexpr int kTop = 150;
constexpr int kWidth = 420;
constexpr int kRow = 24;

QOR_PAUSE_PanelType Panel = PAUSE_NONE;
QOR_PAUSE_ChoiceType Choice = PAUSE_GO_ON;
bool MissionSaved = false;
// The pocket computer has a pause of its own: the clock stays stopped for it
// when this panel goes.
bool PausedBefore = false;

QOR_PAUSE_AnswerType Close(QOR_PAUSE_AnswerType answer) {
    Panel = PAUSE_NONE;
    GamePaused = PausedBefore;
    return answer;
}

}  // namespace

void QOR_PAUSE_Open(QOR_PAUSE_PanelType panel, bool missionSaved) {
    // A second open must not get through: it would note the flag this panel itself had set, and
    // closing would then leave the clock stopped.
    if (Panel != PAUSE_NONE || panel == PAUSE_NONE) return;
    Panel = panel;
    // The selection starts on GO ON each time, so RETURN pressed straight away never abandons the
    // mission.
    Choice = PAUSE_GO_ON;
    MissionSaved = missionSaved;
    PausedBefore = GamePaused;
    GamePaused = true;
}

QOR_PAUSE_PanelType QOR_PAUSE_Panel() { return Panel; }
bool QOR_PAUSE_Active() { return Panel != PAUSE_NONE; }
QOR_PAUSE_ChoiceType QOR_PAUSE_Choice() { return Choice; }

bool QOR_PAUSE_IsPauseKey(int key) {
    if (key != kKeyP) return false;
    // A control bound to P wins, so the key moves the agent instead of pausing.
    for (int bound : MoveKeys)
        if (bound == key) return false;
    return true;
}

QOR_PAUSE_AnswerType QOR_PAUSE_HandleKey(int key) {
    switch (Panel) {
    case PAUSE_NONE: return PAUSE_ANSWER_NONE;
    case PAUSE_PAUSED:
        // P is compared directly, not through QOR_PAUSE_IsPauseKey, so it closes the panel even
        // when it is bound to a control.
        if (key == kKeyP || key == VK_ESCAPE || key == VK_RETURN) return Close(PAUSE_ANSWER_GO_ON);
        return PAUSE_ANSWER_NONE;
    case PAUSE_CHOICE:
        // UP and DOWN each pick a fixed row instead of stepping, so repeats do nothing and there
        // is no wrap-round.
        if (key == VK_UP) Choice = PAUSE_GO_ON;
        else if (key == VK_DOWN) Choice = PAUSE_ABANDON;
        else if (key == VK_ESCAPE || key == kKeyP) return Close(PAUSE_ANSWER_GO_ON);
        else if (key == VK_RETURN) return Close(Choice == PAUSE_ABANDON ? PAUSE_ANSWER_ABANDON : PAUSE_ANSWER_GO_ON);
        return PAUSE_ANSWER_NONE;
    case PAUSE_LEAVE:
        // P has no effect on this panel; only RETURN and ESCAPE answer it.
        if (key == VK_RETURN) return Close(PAUSE_ANSWER_LEAVE);
        if (key == VK_ESCAPE) return Close(PAUSE_ANSWER_GO_ON);
        return PAUSE_ANSWER_NONE;
    }
    return PAUSE_ANSWER_NONE;
}

void QOR_PAUSE_Reset() {
    // With no panel up, PausedBefore is left over from an earlier one and must not overwrite the
    // present flag.
    if (Panel != PAUSE_NONE) GamePaused = PausedBefore;
    Panel = PAUSE_NONE;
}

void QOR_PAUSE_Draw() {
    const int left = kCentreX - kWidth / 2, right = kCentreX + kWidth / 2;
    switch (Panel) {
    case PAUSE_NONE: return;
    case PAUSE_PAUSED:
        // The height is one kRow per line of text plus 20, 10 of it above the first line: two
        // lines here run from 150 to 218.
        QOR_SCREEN_DrawGlassPanel(left, kTop, right, kTop + 2 * kRow + 20);
        QOR_SCREEN_DrawCentredText("PAUSED", kCentreX, kTop + 10, false);
        QOR_SCREEN_DrawCentredText("P: GO ON", kCentreX, kTop + 10 + kRow, false);
        return;
    case PAUSE_CHOICE:
        QOR_SCREEN_DrawGlassPanel(left, kTop, right, kTop + 4 * kRow + 20);
        QOR_SCREEN_DrawCentredText("PAUSED", kCentreX, kTop + 10, false);
        QOR_SCREEN_DrawCentredText("GO ON", kCentreX, kTop + 10 + kRow, Choice == PAUSE_GO_ON);
        QOR_SCREEN_DrawCentredText("ABANDON MISSION", kCentreX, kTop + 10 + 2 * kRow, Choice == PAUSE_ABANDON);
        QOR_SCREEN_DrawCentredText("UP / DOWN: CHOOSE     RETURN: TAKE IT", kCentreX, kTop + 10 + 3 * kRow, false);
        return;
    case PAUSE_LEAVE:
        QOR_SCREEN_DrawGlassPanel(left, kTop, right, kTop + 3 * kRow + 20);
        QOR_SCREEN_DrawCentredText("LEAVE THE MISSION?", kCentreX, kTop + 10, false);
        QOR_SCREEN_DrawCentredText(MissionSaved ? "IT IS KEPT: CONTINUE IT FROM THE MENU" : "IT CANNOT BE CONTINUED",
                                   kCentreX, kTop + 10 + kRow, false);
        QOR_SCREEN_DrawCentredText("RETURN: YES     ESCAPE: NO", kCentreX, kTop + 10 + 2 * kRow, false);
        return;
    }
}
