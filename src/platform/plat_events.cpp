// The event poll: SDL events turned into the game's key-down, quit, expose and
// focus-lost events, plus injected events and scripted keys.
#include "platform/plat_events.h"

#include <SDL.h>

#include <deque>

#include "platform/plat_display.h"
#include "platform/plat_keys.h"
#include "platform/plat_keys_internal.h"
#include "platform/plat_testing.h"

namespace {

std::deque<PlatEvent> g_injected;
// Indexed by virtual-key code; a set entry reads as held until it is released or cleared.
bool g_scripted[256] = {};

constexpr int kPictureW = 640;
constexpr int kPictureH = 480;

// Places outside the picture are pulled to its nearest edge pixel: x 640 becomes 639 and y -5
// becomes 0.
PlatEvent MouseEvent(PlatEventType type, int x, int y) {
    PlatEvent event{type, 0};
    event.x = x < 0 ? 0 : x >= kPictureW ? kPictureW - 1 : x;
    event.y = y < 0 ? 0 : y >= kPictureH ? kPictureH - 1 : y;
    return event;
}

}  // namespace

void PLAT_PushEvent(const PlatEvent& event) {
    g_injected.push_back(event);
    // Marked on the queued copy, so the flag is set whatever the caller passed.
    g_injected.back().injected = true;
}

// Injected events go first, in the order they were pushed. After that SDL's queue is drained until
// one event means something to the game; the others are dropped on the way. False means the queue
// ran empty, not that the first event was of no interest.
bool PLAT_PollEvent(PlatEvent* event) {
    if (!g_injected.empty()) {
        *event = g_injected.front();
        g_injected.pop_front();
        return true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: *event = PlatEvent{PlatEventType::Quit, 0}; return true;
        case SDL_WINDOWEVENT:
            // What the window showed may be gone: the next frame is presented
            // whatever it holds.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                PLAT_ForcePresent();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                PLAT_ForcePresent();
                *event = PlatEvent{PlatEventType::Expose, 0};
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                *event = PlatEvent{PlatEventType::FocusLost, 0};
                return true;
            }
            // Leaves only the switch: the loop goes on to the next SDL event.
            break;
        case SDL_KEYDOWN: {
            const SDL_KeyboardEvent& k = e.key;
            if ((k.keysym.scancode == SDL_SCANCODE_RETURN || k.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
                (k.keysym.mod & KMOD_ALT) != 0) {
                // Auto-repeat is swallowed without toggling, or holding the keys would flip the
                // window back and forth.
                if (k.repeat == 0) PLAT_ToggleFullscreen();
                break;
            }
            // F10 and Alt are menu keys only to other systems' windows: here
            // they are keys like the others (the credits switch with F10).
            const PlatKeyCodes codes = PLAT_KeyFromScancode(k.keysym.scancode);
            // Code 0 marks a key without a virtual-key code, which the game never hears of.
            if (codes.generic == 0) break;
            event->type = PlatEventType::KeyDown;
            event->key = codes.generic;
            event->label = PLAT_KeyLabelFromKeycode(codes.generic, k.keysym.sym);
            return true;
        }
        case SDL_MOUSEMOTION: {
            // A moving mouse sends many; the game takes one event a frame, so
            // only the latest place of those waiting counts.
            SDL_Event later;
            int x = e.motion.x, y = e.motion.y;
            // Each call takes one motion event off the queue without pumping for new ones, so the
            // loop ends once those already waiting are gone.
            while (SDL_PeepEvents(&later, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) == 1) {
                x = later.motion.x;
                y = later.motion.y;
            }
            *event = MouseEvent(PlatEventType::MouseMove, x, y);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            *event = MouseEvent(e.type == SDL_MOUSEBUTTONDOWN ? PlatEventType::MouseDown : PlatEventType::MouseUp,
                                e.button.x, e.button.y);
            return true;
        default: break;
        }
    }
    return false;
}

// Only the left button is built, since the poll drops the others. Types that are not mouse events
// are refused before anything is queued.
bool PLAT_QueueMouseEvent(PlatEventType type, int x, int y) {
    SDL_Event e{};
    if (type == PlatEventType::MouseMove) {
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
    } else if (type == PlatEventType::MouseDown || type == PlatEventType::MouseUp) {
        e.type = type == PlatEventType::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == PlatEventType::MouseDown ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    } else {
        return false;
    }
    return SDL_PushEvent(&e) == 1;
}

// A scripted press wins over the keyboard. SDL refreshes its key state only when events are
// pumped, so the answer is as fresh as the last poll that reached SDL. Code 0 is turned away
// because it would match any held key that has no code.
bool PLAT_IsKeyDown(int vk) {
    if (vk <= 0 || vk >= 256) return false;
    if (g_scripted[vk]) return true;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (state == nullptr) return false;
    // Every held key is tried, as the lookup runs only from scancode to code; either the generic
    // or the specific code counts as a match.
    for (int sc = 0; sc < count; ++sc) {
        if (!state[sc]) continue;
        const PlatKeyCodes codes = PLAT_KeyFromScancode(sc);
        if (codes.generic == vk || codes.specific == vk) return true;
    }
    return false;
}

void PLAT_SetScriptedKey(int vk, bool down) {
    if (vk > 0 && vk < 256) g_scripted[vk] = down;
}

void PLAT_ClearScriptedKeys() {
    for (bool& k : g_scripted) k = false;
}

// The event takes the real path through the poll, but pushing it does not change SDL's keyboard
// state, so PLAT_IsKeyDown does not see the key. False when SDL does not know the name or does not
// queue the event.
bool PLAT_TestPhysicalKey(const char* sdlKeyName, bool down, bool altHeld) {
    const SDL_Scancode scancode = SDL_GetScancodeFromName(sdlKeyName);
    if (scancode == SDL_SCANCODE_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = PLAT_LayoutKeycode(scancode);
    // With the Return key this leads the poll to the full-screen toggle instead of a key-down
    // event.
    e.key.keysym.mod = altHeld ? KMOD_LALT : KMOD_NONE;
    return SDL_PushEvent(&e) == 1;
}

bool PLAT_TestWindowFocusLost(bool minimised) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // The id is 0 without a window; the poll does not look at it, so this works in headless runs
    // too.
    e.window.windowID = static_cast<Uint32>(PLAT_WindowId());
    e.window.event = minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_FOCUS_LOST;
    return SDL_PushEvent(&e) == 1;
}
