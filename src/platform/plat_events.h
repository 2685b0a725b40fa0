// The game's event poll: non-blocking, at most one event per call. Key-down
// events carry virtual-key codes; auto-repeat arrives like a first press.
// Every key reaches the game, F10 and keys held with Alt too, except Alt+Enter
// (full screen / window), which is handled here.
#pragma once

// FocusLost: the window lost the keyboard's focus or was minimised.
enum class PlatEventType { None, Quit, KeyDown, Expose, FocusLost, MouseMove, MouseDown, MouseUp };

struct PlatEvent {
    PlatEventType type = PlatEventType::None;
    // The key by its place on the keyboard, named as on a US keyboard: the
    // controls are bound by place, whatever the layout.
    int key = 0;
    // The key as the player's layout labels it (PLAT_KeyLabel): what it
    // types. 0 when it is `key` itself, as for scripted keys.
    int label = 0;
    bool injected = false;  // queued by a key script, a test or the autoplayer, not a person
    // A mouse event's place in the game's 640 by 480 picture, whatever the
    // window's size (kept inside it). Only the left button counts.
    int x = 0;
    int y = 0;
};

// Motion events waiting in a row arrive as one, at the last place.
bool PLAT_PollEvent(PlatEvent* event);

// A mouse event put in SDL's own queue, as the mouse would (key scripts and
// tests): it takes the real path through PLAT_PollEvent. False when SDL
// refused it.
bool PLAT_QueueMouseEvent(PlatEventType type, int x, int y);

// Events injected by key scripts and tests are delivered before real ones.
void PLAT_PushEvent(const PlatEvent& event);

// "Is this key down now": the keyboard's state, or a scripted press.
bool PLAT_IsKeyDown(int vk);
void PLAT_SetScriptedKey(int vk, bool down);
void PLAT_ClearScriptedKeys();
