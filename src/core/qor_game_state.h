// The screen interface. Each of the ten screens is one static object of a class
// derived from TGameState; a screen switches to another by storing the new
// state number in GameState, and the driver enters it at the next frame.
// A frame of a screen is two steps: Update moves the game on (clocks, actors,
// lifts, items, sounds, every random draw) and draws nothing; Draw only paints
// what is there, so a frame nobody will see can skip it and play the same.
#pragma once

constexpr int STATE_SPLASH_SCREEN = 0;
constexpr int STATE_MAIN_MENU = 1;
constexpr int STATE_BRIEFING = 2;
constexpr int STATE_OPTIONS = 3;
constexpr int STATE_HIGH_SCORES = 4;
constexpr int STATE_CREDITS = 5;
constexpr int STATE_ELEVATOR = 6;
constexpr int STATE_ROOM = 7;
constexpr int STATE_WIN = 8;
constexpr int STATE_END_SCORE = 9;
constexpr int STATE_EXIT = 10;
constexpr int NUM_GAME_STATES = 11;

// What the mouse did: moved, or its left button went down or up.
enum QOR_MouseEventType : int { MOUSE_MOVE = 0, MOUSE_DOWN = 1, MOUSE_UP = 2 };

class TGameState {
public:
    TGameState() = default;
    virtual ~TGameState() = default;
    virtual void Enter() = 0;
    // Moves the screen's game on to `time`; draws nothing.
    virtual void Update(int time) = 0;
    // Paints the frame that Update left, into the back buffer; changes nothing
    // that a later frame depends on. A screen that switched away in its Update
    // still paints its own last frame (black where its exit wipe has closed).
    virtual void Draw(int time) = 0;
    virtual void InputPoll(int time) = 0;
    // A key press, by the key's place on the keyboard (virtual-key codes as
    // on a US keyboard).
    virtual void HandleKey(int key) = 0;
    // The same press with the key as the player's layout labels it, for the
    // screens where keys type: 'A' for the key in Q's place on a French
    // keyboard. The other screens take the press by place.
    virtual void HandleLabelledKey(int key, int /*label*/) { HandleKey(key); }
    // The window lost the keyboard's focus or was minimised: a play screen
    // pauses itself. Nothing by default.
    virtual void FocusLost() {}
    // A mouse event at (x, y) in the 640 by 480 picture; like a key, it comes
    // between frames. Only screens the mouse works on take it.
    virtual void HandleMouse(QOR_MouseEventType /*what*/, int /*x*/, int /*y*/) {}
    // The driver enters another screen: this one is left. Nothing by default.
    virtual void Leave() {}
};

// The current screen: a screen switches by storing another number here.
extern int GameState;
