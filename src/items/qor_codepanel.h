// The code panel: a special item whose musical memory game earns lift reset
// and robot snooze codes. While it is in use it takes all of the player's input.
#pragma once

#include "core/qor_motion.h"
#include "items/qor_items.h"

class TItemCodePanel : public TItem {
public:
    TItemCodePanel(int handleX, int handleY, int searchTime);

    void Reset(QOR_CODE_CodeType code) override;
    // The panel also keeps how long its tune has grown and its next reward.
    void SaveMission(TSaveWriter& out) const override;
    bool LoadMission(TSaveReader& in) override;
    bool IsAtPosition(int x, int y) override;
    // The lights, the tune, the cursor, the judging and the solved flash move on.
    void Animate(int elapsed) override;
    void Draw(DDSurface* target) const override;
    // The idle panel is a big wall picture behind the upper floors; in use,
    // its grid and cursor must be seen whole, over the room.
    bool DrawsBehindRoom() const override { return !IsActive(); }

    // The agent uses the panel: a new tune starts.
    void SetActive(int now);
    // Reads the controls while the panel is in use (instead of the room).
    void PollInput(int now);
    bool IsActive() const;
    // Closes the panel, for a room that restarts after the agent's death
    // while the panel was in use: a tune or a half-answered puzzle is dropped
    // as at the exit strip; a solved one still gives its reward.
    void Deactivate();

    enum StateType : int { IDLE = 0, PLAYING_TUNE, WAITING, SOUNDING_NOTE, SOLVED };
    // Read-backs for the tests and the preview.
    StateType State() const { return state_; }
    int NoteCount() const { return noteCount_; }
    int Progress() const { return progress_; }
    int NoteSquare(int note) const { return noteSquares_[note]; }
    int NotePitch(int note) const { return notePitches_[note]; }
    int TuneNote(int position) const { return tuneOrder_[position]; }
    int CursorX() const { return cursorX_; }
    int CursorY() const { return cursorY_; }
    // The grid's top left corner on the screen.
    int GridX() const;
    int GridY() const;
    // The square under (px, py), 100 for the exit strip, -1 for neither.
    int GetSquareHit(int px, int py) const;

private:
    void MakeCode();
    void Judge();
    void GiveReward();
    void MoveCursor(int elapsed);
    void FillSquare(DDSurface* target, int square) const;
    void DrawNoteMark(DDSurface* target, int square) const;

    int handleX_;
    int handleY_;
    int fullSearchTime_;
    StateType state_ = IDLE;
    int light1Frame_ = 0;
    int light1Timer_ = 0;
    int light2Frame_ = 0;
    int light2Timer_ = 0;
    int stateTimer_ = 0;
    int noteCount_ = 3;
    int nextReward_ = 2;
    int tunePosition_ = -1;
    int progress_ = 0;
    int noteSquares_[16] = {};
    int notePitches_[16] = {};
    int tuneOrder_[16] = {};
    int squareNotes_[32] = {};
    int pressedSquare_ = 0;
    int flashCounter_ = 0;
    int cursorX_ = 0;
    int cursorY_ = 0;
    int controlX_ = 0;
    int controlY_ = 0;
    TCarriedMotion cursorMotionX_;  // the cursor's fractions of a pixel
    TCarriedMotion cursorMotionY_;
    bool jumpHeld_ = false;
};
