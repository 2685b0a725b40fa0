// Key scripts: key events played by frame number in repeatable runs.
#include "platform/plat_keyscript.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/plat_events.h"
#include "platform/plat_files.h"
#include "platform/plat_keys.h"
#include "platform/plat_quote.h"

namespace {

// Plays input events from a text script at given frame numbers. PLAT_LoadKeyScript parses the file
// into g_events and sorts it by frame, and PLAT_KeyScriptFrame, called with the current frame,
// moves g_next through the list and hands each due event to the held-key state, the event queue or
// the mouse queue. Loading clears the old script first, so a failed load leaves nothing to play.
enum class Action { Press, Release, Quit, FocusLost, Mouse };

// `vk` counts only for Press and Release and stays 0 otherwise; `mouse`, `x` and `y` count only
// for Mouse.
struct ScriptEvent {
    int frame;
    Action action;
    int vk;
    PlatEventType mouse = PlatEventType::None;
    int x = 0;
    int y = 0;
};

// "move|down|up X Y" after "mouse", with the place inside the picture.
bool ReadMouse(std::istringstream& words, const std::string& what, ScriptEvent& ev) {
    if (what == "move") ev.mouse = PlatEventType::MouseMove;
    else if (what == "down") ev.mouse = PlatEventType::MouseDown;
    else if (what == "up") ev.mouse = PlatEventType::MouseUp;
    else return false;
    std::string rest;
    // Accepts x from 0 to 639 and y from 0 to 479, and the last read must fail, so an extra word
    // after the place makes the line an error.
    return static_cast<bool>(words >> ev.x >> ev.y) && ev.x >= 0 && ev.x < 640 && ev.y >= 0 && ev.y < 480 &&
           !(words >> rest);
}

std::vector<ScriptEvent> g_events;
// Index of the first event not yet played; it relies on g_events being sorted by frame.
size_t g_next = 0;

}  // namespace

// `error` is written only on failure and must then point to a string.
bool PLAT_LoadKeyScript(const char* path, std::string* error) {
    PLAT_ClearKeyScript();
    std::string text;
    PlatOpenError why = PlatOpenError::None;
    if (!PLAT_ReadWholeFile(path, &text, &why)) {
        *error = PLAT_OpenErrorText("key script", path, why);
        return false;
    }
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::string first;
        // Blank and comment lines are skipped after lineNo has counted them, so error messages
        // give the line as an editor shows it.
        if (!(words >> first) || first[0] == '#') continue;
        std::string verb, key;
        words >> verb >> key;
        char* end = nullptr;
        const long frame = std::strtol(first.c_str(), &end, 10);
        ScriptEvent ev{static_cast<int>(frame), Action::Quit, 0};
        // The whole first word must be a number, so "12a" fails, and the upper bound keeps the
        // frame well within an int.
        bool ok = *end == '\0' && frame >= 0 && frame < 100000000;
        if (ok && verb == "quit") {
            ev.action = Action::Quit;
        } else if (ok && verb == "focuslost") {
            ev.action = Action::FocusLost;
        } else if (ok && verb == "mouse") {
            ev.action = Action::Mouse;
            ok = ReadMouse(words, key, ev);
        } else if (ok && (verb == "press" || verb == "release")) {
            ev.action = verb == "press" ? Action::Press : Action::Release;
            ev.vk = PLAT_KeyFromName(key.c_str());
            ok = ev.vk != 0;
        } else {
            ok = false;
        }
        if (!ok) {
            *error = std::string(path) + ":" + std::to_string(lineNo) +
                     ": expected '<frame> press|release <key>', '<frame> mouse move|down|up <x> <y>', "
                     "'<frame> quit' or '<frame> focuslost', not \"" +
                     PLAT_Quote(line) + "\"";
            // One bad line drops the events already read, so a script never plays in part.
            g_events.clear();
            return false;
        }
        g_events.push_back(ev);
    }
    // Stable order by frame, keeping the file's order within a frame.
    std::stable_sort(g_events.begin(), g_events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

void PLAT_KeyScriptFrame(int frame) {
    // Using <= catches up when frame numbers jump: going from 10 to 13 plays the events of 11, 12
    // and 13 in order.
    while (g_next < g_events.size() && g_events[g_next].frame <= frame) {
        const ScriptEvent& ev = g_events[g_next++];
        switch (ev.action) {
        case Action::Press:
            // The key is marked held before its key-down event is queued, so whoever handles the
            // event already finds it down.
            PLAT_SetScriptedKey(ev.vk, true);
            PLAT_PushEvent({PlatEventType::KeyDown, ev.vk});
            break;
        // A release only ends the hold; no event is queued for it.
        case Action::Release: PLAT_SetScriptedKey(ev.vk, false); break;
        case Action::Quit: PLAT_PushEvent({PlatEventType::Quit, 0}); break;
        case Action::FocusLost: PLAT_PushEvent({PlatEventType::FocusLost, 0}); break;
        case Action::Mouse: PLAT_QueueMouseEvent(ev.mouse, ev.x, ev.y); break;
        }
    }
}

// The index must go back with the list, or the next script would start part of the way through.
void PLAT_ClearKeyScript() {
    g_events.clear();
    g_next = 0;
}
