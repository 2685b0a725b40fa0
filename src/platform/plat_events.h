// The game's event poll: non-blocking, at most one event per call. Key-down
// events carry virtual-key codes; auto-repeat arrives like a first press.
// Alt+Enter (full screen / window) is handled here and never reaches the game.
#pragma once

enum class PlatEventType { None, Quit, KeyDown, Expose };

struct PlatEvent {
    PlatEventType type = PlatEventType::None;
    int key = 0;
    bool injected = false;  // queued by a key script, a test or the autoplayer, not a person
};

bool PLAT_PollEvent(PlatEvent* event);

// Events injected by key scripts and tests are delivered before real ones.
void PLAT_PushEvent(const PlatEvent& event);

// "Is this key down now": the keyboard's state, or a scripted press.
bool PLAT_IsKeyDown(int vk);
void PLAT_SetScriptedKey(int vk, bool down);
void PLAT_ClearScriptedKeys();
