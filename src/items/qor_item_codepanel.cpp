// The code panel's memory game: a tune of lit squares in random order, which
// the player answers by pressing the squares from the lowest note to the
// highest. Each solution earns a lift reset or a robot snooze code in turn and
// makes the next tune one note longer.
#include <algorithm>

#include "core/qor_game_world.h"
#include "core/qor_random.h"
#include "core/qor_save_data.h"
#include "items/qor_codepanel.h"
#include "items/qor_items_internal.h"
#include "services/qor_input.h"
#include "services/qor_sound.h"

namespace {
constexpr int kHitWidth = 96;
constexpr int kMaxNotes = 16;
constexpr int kSquares = 32;
constexpr int kSquareW = 64;
constexpr int kSquareH = 48;
// Lies outside the square numbers 0 to 31 and apart from the -1 of a miss, so one int can carry
// all three answers of GetSquareHit.
constexpr int kExitHit = 100;
constexpr int kNoteTime = 500;
constexpr int kFlashStep = 100;
constexpr int kLightPeriod = 250;
constexpr int kCursorSpeed = 300;  // pixels a second
constexpr int kRewardLift = 2;
constexpr int kRewardSnooze = 1;
}  // namespace

TItemCodePanel::TItemCodePanel(int handleX, int handleY, int searchTime)
    : handleX_(handleX), handleY_(handleY), fullSearchTime_(searchTime) {
    searchTimeLeft = searchTime;
    MakeCode();
}

// The note count has to be set before MakeCode, which deals exactly that many notes.
void TItemCodePanel::Reset(QOR_CODE_CodeType code) {
    TItem::Reset(code);
    searchTimeLeft = fullSearchTime_;
    noteCount_ = 3;
    progress_ = 0;
    nextReward_ = kRewardLift;
    MakeCode();
}

// The tune itself is not kept, since SetActive deals a new one whenever the panel is opened; only
// its length and the reward due next outlast a game.
void TItemCodePanel::SaveMission(TSaveWriter& out) const {
    TItem::SaveMission(out);
    out.Int(noteCount_);
    out.Int(nextReward_);
}

// Reads in the order SaveMission writes and stops at the first value refused. The lower bound of 3
// is the length Reset starts with, the upper one the size of the pitch range.
bool TItemCodePanel::LoadMission(TSaveReader& in) {
    return TItem::LoadMission(in) && in.Read(noteCount_, 3, kMaxNotes, "a code panel's notes") &&
           in.Read(nextReward_, kRewardSnooze, kRewardLift, "a code panel's reward");
}

bool TItemCodePanel::IsAtPosition(int tx, int ty) {
    return QOR_ITEMS_HitTest(x, y, QOR_ITEMS_Handle{handleX_, handleY_, fullSearchTime_}, kHitWidth, tx, ty);
}

// The panel picture is drawn at -224, -300 from the same origin, so the grid begins 16 pixels in
// and 12 down inside it; the flash in Draw reads the picture from that same corner.
int TItemCodePanel::GridX() const { return x - handleX_ - 208; }
int TItemCodePanel::GridY() const { return y - handleY_ - 288; }

// Deals the pitches, the squares and the playing order separately, each without repeats: a number
// already taken moves on to the next free one, wrapping at the end. The searches end because there
// are never more notes than the 16 pitches or 32 squares.
void TItemCodePanel::MakeCode() {
    std::fill(std::begin(squareNotes_), std::end(squareNotes_), -1);
    bool pitchTaken[kMaxNotes] = {};
    for (int i = 0; i < noteCount_; ++i) {
        // Draws of 9, 2 and 9 take pitches 9, 2 and 10, which the pass below stores as 2, 9, 10.
        int p = QOR_RANDOM_Next() % kMaxNotes;
        while (pitchTaken[p]) p = (p + 1) % kMaxNotes;
        pitchTaken[p] = true;
    }
    // The answer is always note 0, 1, 2 ...: the pitches go up with the note.
    int note = 0;
    for (int p = 0; p < kMaxNotes; ++p)
        if (pitchTaken[p]) notePitches_[note++] = p;
    // The two tables mirror each other: noteSquares_ leads from note to square for drawing,
    // squareNotes_ from square to note for presses, with -1 on an unlit square.
    for (int i = 0; i < noteCount_; ++i) {
        int s = QOR_RANDOM_Next() % kSquares;
        while (squareNotes_[s] >= 0) s = (s + 1) % kSquares;
        noteSquares_[i] = s;
        squareNotes_[s] = i;
    }
    bool orderTaken[kMaxNotes] = {};
    // Shuffles only the order in which the notes are heard; the notes keep their numbers, which
    // Judge compares.
    for (int i = 0; i < noteCount_; ++i) {
        int o = QOR_RANDOM_Next() % noteCount_;
        while (orderTaken[o]) o = (o + 1) % noteCount_;
        orderTaken[o] = true;
        tuneOrder_[i] = o;
    }
}

int TItemCodePanel::GetSquareHit(int px, int py) const {
    // A point 130 right and 100 down from the grid's corner is column 2, row 2, so square 18.
    const int gx = GridX();
    const int gy = GridY();
    // Truncating divisions, as the cursor never goes left of or above the grid.
    const int column = (px - gx) / kSquareW;
    const int row = (py - gy) / kSquareH;
    if (column >= 0 && column < 8 && row >= 0 && row < 4) return row * 8 + column;
    // The exit bar lies two pixels below the 192 rows of squares; a press in that gap hits
    // nothing.
    if (px >= gx && px < gx + 512 && py >= gy + 194 && py < gy + 206) return kExitHit;
    return -1;
}

// Opening the panel always starts afresh with a new tune of the current length. The position of -1
// means that no note has sounded yet; Animate moves it to 0 with the first note.
void TItemCodePanel::SetActive(int) {
    MakeCode();
    state_ = PLAYING_TUNE;
    progress_ = -1;
    tunePosition_ = -1;
    // The first note sounds in the very first frame.
    stateTimer_ = kNoteTime;
    // The cursor starts over the exit bar, 200 rows down, so a press before moving it closes the
    // panel.
    cursorX_ = GridX() + 256;
    cursorY_ = GridY() + 200;
    cursorMotionX_.Reset();
    cursorMotionY_.Reset();
    controlX_ = 0;
    controlY_ = 0;
    jumpHeld_ = false;
}

bool TItemCodePanel::IsActive() const { return state_ != IDLE; }

void TItemCodePanel::Deactivate() {
    // A puzzle already solved keeps its reward even if the flash is cut short.
    if (state_ == SOLVED) GiveReward();
    state_ = IDLE;
}

// Both callers go to IDLE straight afterwards, so each solution pays once. After Reset the first
// pays a lift reset and takes the tune from 3 notes to 4, the second a snooze and 5 notes, up to
// the cap of 16.
void TItemCodePanel::GiveReward() {
    if (nextReward_ == kRewardLift) {
        ++NumLiftInits;
        nextReward_ = kRewardSnooze;
    } else {
        ++NumRoboSnoozes;
        nextReward_ = kRewardLift;
    }
    ++NumPasswordsFound;
    noteCount_ = std::min(noteCount_ + 1, kMaxNotes);
}

// Stores the steering for MoveCursor, which Animate calls later, and starts the sound of a pressed
// note. Whether the note was right is settled only by Judge, once the note has sounded for 500 ms.
void TItemCodePanel::PollInput(int) {
    if (state_ != WAITING && state_ != SOUNDING_NOTE) return;
    bool jump = false;
    QOR_INPUT_Poll(jump, controlX_, controlY_);
    // Only a new press counts; while a note sounds, presses are ignored.
    if (state_ == WAITING && jump && !jumpHeld_) {
        const int hit = GetSquareHit(cursorX_, cursorY_);
        // Leaving this way earns nothing, as the puzzle is not solved while presses are taken.
        if (hit == kExitHit) {
            state_ = IDLE;
        } else if (hit >= 0 && squareNotes_[hit] >= 0) {
            pressedSquare_ = hit;
            QOR_SOUND_PlayFxPitch(FX_NOTE, notePitches_[squareNotes_[hit]]);
            state_ = SOUNDING_NOTE;
            stateTimer_ = 0;
        }
    }
    // Kept up to date while a note sounds too, so a button held since then is not taken for a new
    // press.
    jumpHeld_ = jump;
}

// The limits are the last column of the grid and the last row of the exit bar, so both can be
// reached and GetSquareHit never sees a negative offset.
void TItemCodePanel::MoveCursor(int elapsed) {
    const int gx = GridX();
    const int gy = GridY();
    cursorX_ = cursorMotionX_.Steer(cursorX_, controlX_, elapsed, kCursorSpeed, gx, gx + 511);
    cursorY_ = cursorMotionY_.Steer(cursorY_, controlY_, elapsed, kCursorSpeed, gy, gy + 205);
}

void TItemCodePanel::FillSquare(DDSurface* target, int square) const {
    const int left = GridX() + kSquareW * (square % 8);
    const int top = GridY() + kSquareH * (square / 8);
    DDFillRect(target, RGBToColourValue(24, 224, 24), left, top, left + kSquareW, top + kSquareH);
}

// The 42 by 42 mark is centred in its square: 11 pixels are left at each side and 3 above and
// below.
void TItemCodePanel::DrawNoteMark(DDSurface* target, int square) const {
    if (bitmap == nullptr) return;
    DDBitmap_DrawSub(target, bitmap, GridX() + kSquareW * (square % 8) + 11, GridY() + kSquareH * (square / 8) + 3, 0,
                     320, 42, 42);
}

// The square pressed always holds a note, as PollInput ignores unlit ones. With three notes,
// pressing 0, 1, 0 brings progress_ to 1, then 2, then back to 0; the last press does not also
// count as a new start.
void TItemCodePanel::Judge() {
    if (squareNotes_[pressedSquare_] != progress_) {
        // A wrong note: start again from the lowest, without a replay.
        progress_ = 0;
        state_ = WAITING;
        return;
    }
    ++progress_;
    if (progress_ < noteCount_) {
        state_ = WAITING;
        return;
    }
    state_ = SOLVED;
    flashCounter_ = 0;
    stateTimer_ = 0;
}

void TItemCodePanel::Animate(int elapsed) {
    QOR_ITEMS_StepFrames(light1Frame_, light1Timer_, elapsed, kLightPeriod, 8);
    QOR_ITEMS_StepFrames(light2Frame_, light2Timer_, elapsed, kLightPeriod, 8);
    switch (state_) {
    case IDLE: break;
    case PLAYING_TUNE:
        stateTimer_ += elapsed;
        // At most one note starts in each call, even after a long frame; the time left over is
        // carried to the next.
        if (stateTimer_ >= kNoteTime) {
            stateTimer_ -= kNoteTime;
            ++tunePosition_;
            if (tunePosition_ < noteCount_) {
                QOR_SOUND_PlayFxPitch(FX_NOTE, notePitches_[tuneOrder_[tunePosition_]]);
            } else {
                // Reached only when the last note has had its full 500 ms.
                state_ = WAITING;
                progress_ = 0;
            }
        }
        break;
    case WAITING:
    case SOUNDING_NOTE:
        MoveCursor(elapsed);
        if (state_ == SOUNDING_NOTE) {
            stateTimer_ += elapsed;
            if (stateTimer_ >= kNoteTime) Judge();
        }
        break;
    case SOLVED:
        stateTimer_ += elapsed;
        while (stateTimer_ >= kFlashStep) {
            ++flashCounter_;
            stateTimer_ -= kFlashStep;
        }
        // Ten steps of 100 ms make the flash last a second before the reward is paid.
        if (flashCounter_ > 9) {
            GiveReward();
            state_ = IDLE;
        }
        break;
    }
}

void TItemCodePanel::Draw(DDSurface* target) const {
    const int left = x - handleX_;
    const int top = y - handleY_;
    if (bitmap != nullptr) {
        DDBitmap_DrawSub(target, bitmap, left - 224, top - 300, 0, 0, 544, 320);
        // The light's eight frames lie four to a row: frame 5 is read at x 124, y 350.
        DDBitmap_DrawSub(target, bitmap, left + 8, top + 2, 108 + 16 * (light1Frame_ % 4),
                         340 + 10 * (light1Frame_ / 4), 16, 10);
        DDBitmap_DrawSub(target, bitmap, left + 72, top + 2, 108 + 16 * (light2Frame_ % 4),
                         320 + 10 * (light2Frame_ / 4), 16, 10);
    }
    switch (state_) {
    case IDLE: break;
    case PLAYING_TUNE:
        // The notes played so far stay lit; the one sounding is marked.
        for (int i = 0; i <= std::min(tunePosition_, noteCount_ - 1); ++i)
            FillSquare(target, noteSquares_[tuneOrder_[i]]);
        if (tunePosition_ >= 0) DrawNoteMark(target, noteSquares_[tuneOrder_[tunePosition_]]);
        break;
    case WAITING:
    case SOUNDING_NOTE:
        // Every note's square is lit alike, so the picture gives no hint of the order; the player
        // has to remember the pitches.
        for (int i = 0; i < noteCount_; ++i) FillSquare(target, noteSquares_[i]);
        if (state_ == SOUNDING_NOTE) DrawNoteMark(target, pressedSquare_);
        // The picture's top left corner is the point that GetSquareHit tests.
        if (bitmap != nullptr) DDBitmap_DrawSub(target, bitmap, cursorX_, cursorY_, 180, 320, 48, 40);
        break;
    case SOLVED:
        if (flashCounter_ % 2 == 1 && bitmap != nullptr) {
            // The grid rolled up by one row: rows 1 to 3 at the top, row 0 below.
            DDBitmap_DrawSub(target, bitmap, GridX(), GridY(), 16, 60, 512, 144);
            DDBitmap_DrawSub(target, bitmap, GridX(), GridY() + 144, 16, 12, 512, 48);
        }
        break;
    }
}
