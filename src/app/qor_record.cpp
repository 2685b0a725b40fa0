// The recording writer (--record): one line per fact, each written whole and
// flushed at once, so a run that crashes leaves a file that replays up to the
// crash.
#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "app/qor_options.h"
#include "app/qor_recording.h"
#include "app/qor_recording_internal.h"
#include "core/qor_save_data.h"
#include "core/qor_settings.h"
#include "platform/plat_clock.h"
#include "platform/plat_keys.h"
#include "screens/qor_mission_save.h"
#include "services/qor_input.h"
#include "world/qor_complex.h"

namespace {

FILE* Out = nullptr;
int Frame = 0;      // 0 while starting up
int Completed = 0;  // the last frame that ran to its end
int PollIndex = 0;  // polls so far in this frame
bool HaveClock = false;
uint32_t LastClock = 0;
bool HaveTime = false;
uint32_t LastTime = 0;
int64_t LastStep = 0;
int LastTimeLine = 0;  // the frame of the last time line
// A time line at least this often, so that a recording cut short by a crash
// still runs close to the crash.
constexpr int kTimeLineEvery = 100;
bool HeldJump = false;
int HeldX = 0;
int HeldY = 0;
unsigned LastSeed = 0;

void Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Line(const char* format, ...) {
    if (Out == nullptr) return;
    char text[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n <= 0) return;
    std::fwrite(text, 1, n < static_cast<int>(sizeof text) ? static_cast<size_t>(n) : sizeof text - 1, Out);
    std::fflush(Out);
}

// The first value in full, then the steps: a real-time minute stays small.
void ClockRead(uint32_t now) {
    if (!HaveClock) Line("%d clock %u\n", Frame, now);
    else if (now >= LastClock) Line("%d clock +%u\n", Frame, now - LastClock);
    else Line("%d clock -%u\n", Frame, LastClock - now);
    HaveClock = true;
    LastClock = now;
}

void Polled(bool& jump, int& dirX, int& dirY) {
    const int index = PollIndex++;
    if (jump == HeldJump && dirX == HeldX && dirY == HeldY) return;
    HeldJump = jump;
    HeldX = dirX;
    HeldY = dirY;
    char words[32];
    QOR_RECORDING_HoldText(jump, dirX, dirY, words);
    if (index == 0) Line("%d hold %s\n", Frame, words);
    else Line("%d hold %s at %d\n", Frame, words, index);
}

void JoystickChanged() { Line("%d joystick %d %d\n", Frame, UseJoystick ? 1 : 0, JoystickNumber); }

// The saved mission the run starts with, whatever it holds, as lines of at
// most kSaveHexPerLine hex digits ("save" alone: an empty file); none when
// there is no file.
void RecordSave() {
    static std::uint8_t bytes[QOR_SAVE_MAX_BYTES + 1];
    std::size_t size = 0;
    if (!QOR_MISSION_FileBytes(bytes, sizeof bytes, &size)) return;
    static const char kHex[] = "0123456789abcdef";
    char text[sizeof "save " + QOR_RECORDING_SAVE_HEX_PER_LINE + 1];
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(size - at, static_cast<std::size_t>(QOR_RECORDING_SAVE_HEX_PER_LINE / 2));
        int length = std::snprintf(text, sizeof text, "save%s", n > 0 ? " " : "");
        for (std::size_t i = 0; i < n; ++i) {
            text[length++] = kHex[bytes[at + i] >> 4];
            text[length++] = kHex[bytes[at + i] & 15];
        }
        text[length++] = '\n';
        std::fwrite(text, 1, static_cast<std::size_t>(length), Out);
        at += n;
    } while (at < size);
}

}  // namespace

bool QOR_RECORD_Start(const char* path, const QOR_RecordedOptions& options, std::string* error) {
    Out = std::fopen(path, "w");
    if (Out == nullptr) {
        *error = std::string("cannot write recording ") + path;
        return false;
    }
    Line("%s\n", kRecordingVersionLine);
    Line("# %s\n", QOR_VersionText());
    Line("depth %d\n", options.depth);
    Line("rgb555 %d\n", options.rgb555 ? 1 : 0);
    Line("test-pattern %d\n", options.testPattern ? 1 : 0);
    if (options.hasSeed) Line("seed %u\n", options.seed);
    else Line("seed clock\n");
    Line("fixed-step %d\n", options.fixedStep);
    if (options.continueMission) Line("continue 1\n");
    LastSeed = QOR_COMPLEX_LastSeed();
    // A fixed-step clock repeats by itself: only a real one is written down.
    if (options.fixedStep == 0) PLAT_SetClockHooks(nullptr, ClockRead);
    QOR_INPUT_Hooks hooks;
    hooks.polled = Polled;
    hooks.refreshed = JoystickChanged;
    QOR_INPUT_SetHooks(hooks);
    return true;
}

bool QOR_RECORD_UserFilesRead() {
    if (Out == nullptr) return true;
    Line("difficulty %d\n", static_cast<int>(Difficulty));
    Line("look %d\n", static_cast<int>(Look));
    char keys[5][32];
    for (int k = 0; k < 5; ++k) QOR_RECORDING_KeyText(MoveKeys[k], keys[k]);
    Line("keys %s %s %s %s %s\n", keys[0], keys[1], keys[2], keys[3], keys[4]);
    Line("joystick %d %d\n", UseJoystick ? 1 : 0, JoystickNumber);
    Line("volume %d %d\n", SoundFxVol, MusicVol);
    Line("special-keys %d\n", SpecialKeysEnabled ? 1 : 0);
    // Longer than a fact line: written on its own.
    const std::string scores = "scores " + QOR_RECORDING_ScoresHex() + "\n";
    std::fwrite(scores.data(), 1, scores.size(), Out);
    RecordSave();
    std::fflush(Out);
    return true;
}

void QOR_RECORD_BeginFrame(int frame) {
    Frame = frame;
    PollIndex = 0;
}

void QOR_RECORD_Event(const PlatEvent& event) {
    switch (event.type) {
    case PlatEventType::KeyDown: {
        char name[32];
        QOR_RECORDING_KeyText(event.key, name);
        // The layout's label only where it differs: it is what the key typed.
        if (event.label == 0 || event.label == event.key) {
            Line("%d key %s\n", Frame, name);
        } else {
            char label[32];
            QOR_RECORDING_KeyText(event.label, label);
            Line("%d key %s %s\n", Frame, name, label);
        }
        break;
    }
    case PlatEventType::Quit: Line("%d quit\n", Frame); break;
    case PlatEventType::Expose: Line("%d expose\n", Frame); break;
    case PlatEventType::FocusLost: Line("%d focuslost\n", Frame); break;
    case PlatEventType::MouseMove: Line("%d mouse move %d %d\n", Frame, event.x, event.y); break;
    case PlatEventType::MouseDown: Line("%d mouse down %d %d\n", Frame, event.x, event.y); break;
    case PlatEventType::MouseUp: Line("%d mouse up %d %d\n", Frame, event.x, event.y); break;
    case PlatEventType::None: break;
    }
}

// The first in full, then the step from the frame before whenever it
// changes: a fixed-step minute takes a few lines.
void QOR_RECORD_FrameTime(uint32_t time) {
    if (Out == nullptr) return;
    const int64_t step = static_cast<int64_t>(time) - static_cast<int64_t>(LastTime);
    if (!HaveTime) {
        Line("%d time %u\n", Frame, time);
        LastStep = INT64_MIN;
        LastTimeLine = Frame;
    } else if (step != LastStep || Frame - LastTimeLine >= kTimeLineEvery) {
        Line("%d time %+lld\n", Frame, static_cast<long long>(step));
        LastStep = step;
        LastTimeLine = Frame;
    }
    HaveTime = true;
    LastTime = time;
}

void QOR_RECORD_EndFrame() {
    Completed = Frame;
    if (Out == nullptr || QOR_COMPLEX_LastSeed() == LastSeed) return;
    LastSeed = QOR_COMPLEX_LastSeed();
    Line("%d complex %u\n", Frame, LastSeed);
}

void QOR_RECORD_Stop() {
    if (Out == nullptr) return;
    Line("%d end\n", Completed);
    PLAT_SetClockHooks(nullptr, nullptr);
    QOR_INPUT_SetHooks(QOR_INPUT_Hooks{});
    std::fclose(Out);
    Out = nullptr;
}
