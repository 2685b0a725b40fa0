// The replay (--replay): the whole recording is read and checked first, then
// it stands in for the clock, the event queue and the controls. The run is
// watched against the recording (each frame's game clock, the frame of each
// clock read, each complex's seed); a run that leaves it stops with a message.
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/qor_recording.h"
#include "app/qor_recording_internal.h"
#include "app/qorvand_internal.h"
#include "core/qor_game_world.h"
#include "core/qor_save_data.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "platform/plat_clock.h"
#include "platform/plat_files.h"
#include "platform/plat_keys.h"
#include "platform/plat_quote.h"
#include "screens/qor_mission_save.h"
#include "services/qor_input.h"
#include "world/qor_complex.h"

namespace {

struct ClockRead {
    int frame;
    uint32_t value;
};
struct RecordedEvent {
    int frame;
    PlatEvent event;
};
struct FrameNumber {  // a complex's seed
    int frame;
    uint32_t value;
};
struct FrameTime {  // the game clock in full, or its step from here on
    int frame;
    bool full;
    int64_t value;
};
struct Hold {
    int frame;
    int at;  // the poll of the frame it starts at
    bool jump;
    int dirX, dirY;
};
struct JoystickChange {
    int frame;
    bool use;
    int number;
};

// The settings a recording starts with.
struct RecordedSettings {
    int difficulty = -1;
    int look = -1;  // none in recordings made before the look could be chosen
    int keys[5] = {};
    bool haveKeys = false;
    int joystick[2] = {-1, 0};
    int volume[2] = {-1, -1};
    int specialKeys = -1;
    std::string scores;
    bool havesave = false;  // the run started with a saved mission file
    std::string save;       // its bytes, as hex
};

struct Recording {
    QOR_RecordedOptions options;
    RecordedSettings settings;
    std::vector<ClockRead> clocks;
    std::vector<RecordedEvent> events;
    std::vector<FrameTime> times;
    std::vector<FrameNumber> complexes;
    std::vector<Hold> holds;
    std::vector<JoystickChange> joysticks;
    int lastFrame = 0;  // the end line's frame, or the last line's (a run cut short)
};

Recording Rec;
bool Active = false;
bool Paced = false;
int Frame = 0;
int PollIndex = 0;
size_t NextClock = 0, NextEvent = 0, NextTime = 0, NextComplex = 0, NextHold = 0, NextJoystick = 0;
uint32_t Served = 0;  // the last clock value given out
Hold Held{0, 0, false, 0, 0};
bool HaveTime = false;  // the game clock the next updated frame must show
uint32_t ExpectedTime = 0;
int64_t TimeStep = 0;
bool OutOfStep = false;
unsigned LastSeed = 0;  // the complex's seed when last looked at
bool PaceStarted = false;
uint32_t PaceWallStart = 0, PaceClockStart = 0;

// Where a replay starts: a second replay in the same run (the fuzz target
// plays one after another) starts from the beginning of its recording.
void StartFromTheBeginning() {
    Frame = 0;
    PollIndex = 0;
    NextClock = NextEvent = NextTime = NextComplex = NextHold = NextJoystick = 0;
    Served = 0;
    Held = Hold{0, 0, false, 0, 0};
    HaveTime = false;
    ExpectedTime = 0;
    TimeStep = 0;
    OutOfStep = false;
    PaceStarted = false;
    PaceWallStart = PaceClockStart = 0;
}

void LeaveStep(const char* what, long recorded, long replayed) {
    if (OutOfStep) return;
    OutOfStep = true;
    DDErrorLogf("Replay out of step at frame %d: %s %ld in the recording, %ld in the replay", Frame, what, recorded,
                replayed);
    std::fprintf(stderr, "qorvand: the replay left its recording at frame %d (%s %ld recorded, %ld now)\n", Frame, what,
                 recorded, replayed);
}

bool ParseInt(const std::string& text, long minimum, long maximum, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < minimum || v > maximum) return false;
    out = v;
    return true;
}

bool ParseUnsigned(const std::string& text, uint32_t& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (*end != '\0' || v > 0xFFFFFFFFull) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words of a line, split at white space, into `words`, which keeps its
// storage from line to line: a long file is read without an allocation a
// line. A line is at most kRecordingLongestLine bytes, so its words are too.
void Words(std::string_view line, std::vector<std::string>& words) {
    size_t count = 0;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsSpace(line[at])) ++at;
        size_t end = at;
        while (end < line.size() && !IsSpace(line[end])) ++end;
        if (end > at) {
            if (count == words.size()) words.emplace_back();
            words[count++].assign(line.substr(at, end - at));
        }
        at = end;
    }
    words.resize(count);
}

bool ParseHeader(const std::vector<std::string>& w, Recording& r) {
    const std::string& key = w[0];
    long v = 0;
    if (key == "depth" && w.size() == 2 && ParseInt(w[1], 16, 32, v) && (v == 16 || v == 24 || v == 32)) {
        r.options.depth = static_cast<int>(v);
    } else if ((key == "rgb555" || key == "test-pattern" || key == "special-keys") && w.size() == 2 &&
               ParseInt(w[1], 0, 1, v)) {
        if (key == "rgb555") r.options.rgb555 = v != 0;
        else if (key == "test-pattern") r.options.testPattern = v != 0;
        else r.settings.specialKeys = static_cast<int>(v);
    } else if (key == "seed" && w.size() == 2) {
        r.options.hasSeed = w[1] != "clock";
        if (r.options.hasSeed && !ParseUnsigned(w[1], r.options.seed)) return false;
    } else if (key == "fixed-step" && w.size() == 2 && ParseInt(w[1], 0, 1000, v)) {
        r.options.fixedStep = static_cast<int>(v);
    } else if (key == "difficulty" && w.size() == 2 && ParseInt(w[1], 0, 2, v)) {
        r.settings.difficulty = static_cast<int>(v);
    } else if (key == "look" && w.size() == 2 && ParseInt(w[1], LOOK_DETAILED, LOOK_CLASSIC, v)) {
        r.settings.look = static_cast<int>(v);
    } else if (key == "keys" && w.size() == 6) {
        for (int k = 0; k < 5; ++k) {
            r.settings.keys[k] = PLAT_KeyFromName(w[k + 1].c_str());
            if (r.settings.keys[k] == 0) return false;
        }
        r.settings.haveKeys = true;
    } else if (key == "joystick" && w.size() == 3 && ParseInt(w[1], 0, 1, v)) {
        r.settings.joystick[0] = static_cast<int>(v);
        if (!ParseInt(w[2], -1, 1000, v)) return false;
        r.settings.joystick[1] = static_cast<int>(v);
    } else if (key == "volume" && w.size() == 3 && ParseInt(w[1], -100000, 100000, v)) {
        r.settings.volume[0] = static_cast<int>(v);
        if (!ParseInt(w[2], -100000, 100000, v)) return false;
        r.settings.volume[1] = static_cast<int>(v);
    } else if (key == "scores" && w.size() == 2 && w[1].size() == 2u * 540) {
        r.settings.scores = w[1];
    } else if (key == "continue" && w.size() == 2 && ParseInt(w[1], 0, 1, v)) {
        r.options.continueMission = v != 0;
    } else if (key == "save" && w.size() <= 2) {
        // The lines of the saved mission follow one another; their hex is
        // checked where it is put back.
        const std::string hex = w.size() == 2 ? w[1] : std::string();
        if (hex.size() > static_cast<size_t>(QOR_RECORDING_SAVE_HEX_PER_LINE) || hex.size() % 2 != 0 ||
            r.settings.save.size() + hex.size() > 2 * (QOR_SAVE_MAX_BYTES + 1) ||
            hex.find_first_not_of("0123456789abcdef") != std::string::npos)
            return false;
        r.settings.havesave = true;
        r.settings.save += hex;
    } else {
        return false;
    }
    return true;
}

bool ParseFrameLine(const std::vector<std::string>& w, int frame, Recording& r) {
    const std::string& what = w[1];
    if (what == "clock" && w.size() == 3) {
        // The first value in full, then steps from the one before.
        const bool first = r.clocks.empty();
        uint32_t v = 0;
        const char sign = w[2][0];
        if (sign == '+' || sign == '-') {
            if (first || !ParseUnsigned(w[2].substr(1), v)) return false;
            v = sign == '+' ? r.clocks.back().value + v : r.clocks.back().value - v;
        } else if (!ParseUnsigned(w[2], v)) {
            return false;
        }
        r.clocks.push_back({frame, v});
    } else if (what == "time" && w.size() == 3) {
        uint32_t v = 0;
        const char sign = w[2][0];
        const bool full = sign != '+' && sign != '-';
        if (!ParseUnsigned(full ? w[2] : w[2].substr(1), v) || (!full && r.times.empty())) return false;
        r.times.push_back({frame, full, sign == '-' ? -static_cast<int64_t>(v) : static_cast<int64_t>(v)});
    } else if (what == "end" && w.size() == 2) {
        // Only the frame number counts.
    } else if (what == "key" && (w.size() == 3 || w.size() == 4)) {
        const int vk = PLAT_KeyFromName(w[2].c_str());
        const int label = w.size() == 4 ? PLAT_KeyFromName(w[3].c_str()) : vk;
        if (vk == 0 || label == 0) return false;
        r.events.push_back({frame, {PlatEventType::KeyDown, vk, label}});
    } else if (what == "mouse" && w.size() == 5) {
        const PlatEventType type = w[2] == "move"   ? PlatEventType::MouseMove
                                   : w[2] == "down" ? PlatEventType::MouseDown
                                   : w[2] == "up"   ? PlatEventType::MouseUp
                                                    : PlatEventType::None;
        long x = 0, y = 0;
        if (type == PlatEventType::None || !ParseInt(w[3], 0, 639, x) || !ParseInt(w[4], 0, 479, y)) return false;
        PlatEvent event{type, 0};
        event.x = static_cast<int>(x);
        event.y = static_cast<int>(y);
        r.events.push_back({frame, event});
    } else if ((what == "quit" || what == "expose" || what == "focuslost") && w.size() == 2) {
        const PlatEventType type = what == "quit"     ? PlatEventType::Quit
                                   : what == "expose" ? PlatEventType::Expose
                                                      : PlatEventType::FocusLost;
        r.events.push_back({frame, {type, 0}});
    } else if (what == "complex" && w.size() == 3) {
        uint32_t v = 0;
        if (!ParseUnsigned(w[2], v)) return false;
        r.complexes.push_back({frame, v});
    } else if (what == "hold" && w.size() >= 3) {
        size_t end = w.size();
        long at = 0;
        if (w.size() >= 5 && w[w.size() - 2] == "at") {
            if (!ParseInt(w.back(), 1, 1000000, at)) return false;
            end -= 2;
        }
        std::string words;
        for (size_t k = 2; k < end; ++k) words += w[k] + ' ';
        Hold h{frame, static_cast<int>(at), false, 0, 0};
        if (!QOR_RECORDING_ParseHold(words, h.jump, h.dirX, h.dirY)) return false;
        r.holds.push_back(h);
    } else if (what == "joystick" && w.size() == 4) {
        long use = 0, number = 0;
        if (!ParseInt(w[2], 0, 1, use) || !ParseInt(w[3], -1, 1000, number)) return false;
        r.joysticks.push_back({frame, use != 0, static_cast<int>(number)});
    } else {
        return false;
    }
    return true;
}

// The lines of a recording, read through a fixed buffer: a line longer than
// any the game writes is refused without being read whole, and the file is
// read no further than the largest recording.
class LineReader {
public:
    explicit LineReader(FILE* file) : file_(file) {}
    enum class Got { Line, End, TooLong, TooLarge, CutShort, ReadError };
    // The next line without its line end, in `line` until the next call.
    Got Next(std::string_view* line) {
        size_t length = 0;
        for (;;) {
            const int c = getc_unlocked(file_);
            if (c == EOF) {
                if (std::ferror(file_)) return Got::ReadError;
                // Every line the game writes ends with a newline: one without was cut short.
                return length == 0 ? Got::End : Got::CutShort;
            }
            if (++read_ > kRecordingLargest) return Got::TooLarge;
            if (c == '\n') break;
            if (length == kRecordingLongestLine) return Got::TooLong;
            line_[length++] = static_cast<char>(c);
        }
        *line = std::string_view(line_, length);
        return Got::Line;
    }

private:
    FILE* file_;
    long long read_ = 0;
    char line_[kRecordingLongestLine];
};

// The frames a game can last at a frame length: the mission's six hours and
// as much again for the screens around it.
long LastReachableFrame(int fixedStep) {
    const int frameLength = fixedStep > 0 ? fixedStep : QOR_SHORTEST_FRAME;
    return 2L * QOR_MISSION_TIME / frameLength;
}

std::string TooLarge() {
    return "the file is larger than " + std::to_string(kRecordingLargest >> 20) + " MB, larger than any recording";
}

bool IsComment(std::string_view line) {
    for (const char c : line)
        if (!IsSpace(c)) return c == '#';
    return true;  // a blank line
}

// A recording is text: a control byte (a NUL, an escape) is no part of any word.
bool HasControlBytes(std::string_view line) {
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && !IsSpace(c)) || byte == 0x7F) return true;
    }
    return false;
}

bool Parse(FILE* file, const std::string& name, Recording& r, std::string* error) {
    LineReader reader(file);
    std::string_view line;
    std::vector<std::string> w;
    int lineNo = 0;
    int lastFrame = 0;
    int lastFrameLine = 0;  // where the last frame was first named
    auto fail = [&](int at, const std::string& why) {
        *error = name + ":" + std::to_string(at) + ": " + why;
        return false;
    };
    for (;;) {
        const LineReader::Got got = reader.Next(&line);
        if (got == LineReader::Got::End) break;
        ++lineNo;
        switch (got) {
        case LineReader::Got::TooLong:
            return fail(lineNo, "the line is longer than " + std::to_string(kRecordingLongestLine) +
                                    " bytes, longer than any a recording holds");
        case LineReader::Got::TooLarge: return fail(lineNo, TooLarge());
        case LineReader::Got::CutShort: return fail(lineNo, "the recording ends in the middle of a line (cut short?)");
        case LineReader::Got::ReadError: return fail(lineNo, "the file could not be read");
        default: break;
        }
        if (lineNo == 1) {
            if (line != kRecordingVersionLine)
                return fail(lineNo, std::string("not a recording of this game (the first line must be \"") +
                                        kRecordingVersionLine + "\")");
            continue;
        }
        if (IsComment(line)) continue;
        auto broken = [&] { return fail(lineNo, "broken line: " + PLAT_Quote(line)); };
        if (HasControlBytes(line)) return broken();
        Words(line, w);
        if (w[0][0] >= '0' && w[0][0] <= '9') {
            long frame = 0;
            if (w.size() < 2 || !ParseInt(w[0], 0, 100000000, frame)) return broken();
            if (frame < lastFrame) return fail(lineNo, "frame numbers go back: " + PLAT_Quote(line));
            if (frame > lastFrame) lastFrameLine = lineNo;
            lastFrame = static_cast<int>(frame);
            if (!ParseFrameLine(w, lastFrame, r)) return broken();
        } else if (!ParseHeader(w, r)) {
            return broken();
        }
    }
    if (lineNo == 0) return fail(lineNo, "the recording is empty");
    // A recording cannot outlast any game: a still clock or a tiny step would
    // otherwise run a short file for hours.
    const long reachable = LastReachableFrame(r.options.fixedStep);
    if (lastFrame > reachable)
        return fail(lastFrameLine,
                    "frame " + std::to_string(lastFrame) + " is later than any game reaches (frame " +
                        std::to_string(reachable) + " at " +
                        std::to_string(r.options.fixedStep > 0 ? r.options.fixedStep : QOR_SHORTEST_FRAME) +
                        " ms a frame)");
    r.lastFrame = lastFrame;
    return true;
}

uint32_t ClockSource() {
    if (NextClock >= Rec.clocks.size()) return Served;  // past the end the clock stands still
    const ClockRead& read = Rec.clocks[NextClock++];
    if (read.frame != Frame) LeaveStep("a clock read in frame", read.frame, Frame);
    Served = read.value;
    return Served;
}

// A fixed-step recording's clock is the virtual one again; the pace follows it.
void ClockWatched(uint32_t now) { Served = now; }

void Polled(bool& jump, int& dirX, int& dirY) {
    const int index = PollIndex++;
    while (NextHold < Rec.holds.size() && (Rec.holds[NextHold].frame < Frame ||
                                           (Rec.holds[NextHold].frame == Frame && Rec.holds[NextHold].at <= index)))
        Held = Rec.holds[NextHold++];
    jump = Held.jump;
    dirX = Held.dirX;
    dirY = Held.dirY;
}

void Refreshed() {
    while (NextJoystick < Rec.joysticks.size() && Rec.joysticks[NextJoystick].frame <= Frame) {
        UseJoystick = Rec.joysticks[NextJoystick].use;
        JoystickNumber = Rec.joysticks[NextJoystick].number;
        ++NextJoystick;
    }
}

}  // namespace

bool QOR_REPLAY_Load(const char* path, QOR_RecordedOptions* options, std::string* error) {
    PlatOpenError why = PlatOpenError::None;
    FILE* file = PLAT_OpenPath(path, "rb", &why);
    if (file == nullptr) {
        *error = PLAT_OpenErrorText("recording", path, why);
        return false;
    }
    // The reading stops at the limit anyway (a file can grow); a file already
    // larger is refused before a line of it is read.
    if (PLAT_FileSize(file) > kRecordingLargest) {
        std::fclose(file);
        *error = std::string(path) + ": " + TooLarge();
        return false;
    }
    Recording r;
    const bool parsed = Parse(file, path, r, error);
    std::fclose(file);
    if (!parsed) return false;
    Rec = std::move(r);
    *options = Rec.options;
    StartFromTheBeginning();
    Active = true;
    LastSeed = QOR_COMPLEX_LastSeed();
    PLAT_SetFixedStep(Rec.options.fixedStep);
    if (Rec.options.fixedStep > 0) PLAT_SetClockHooks(nullptr, ClockWatched);
    else PLAT_SetClockHooks(ClockSource, nullptr);
    QOR_INPUT_Hooks hooks;
    hooks.polled = Polled;
    hooks.refreshed = Refreshed;
    hooks.replaying = true;
    QOR_INPUT_SetHooks(hooks);
    return true;
}

bool QOR_REPLAY_Active() { return Active; }

void QOR_REPLAY_SetPaced(bool paced) { Paced = paced; }

bool QOR_REPLAY_UserFilesRead() {
    if (!Active) return true;
    const RecordedSettings& s = Rec.settings;
    if (s.difficulty >= 0) Difficulty = static_cast<DifficultyType>(s.difficulty);
    if (s.look >= 0) Look = static_cast<LookType>(s.look);
    if (s.haveKeys)
        for (int k = 0; k < 5; ++k) MoveKeys[k] = s.keys[k];
    if (s.joystick[0] >= 0) {
        UseJoystick = s.joystick[0] != 0;
        JoystickNumber = s.joystick[1];
    }
    if (s.volume[0] >= 0) {
        SoundFxVol = s.volume[0];
        MusicVol = s.volume[1];
    }
    if (s.specialKeys >= 0) SpecialKeysEnabled = s.specialKeys != 0;
    if (!s.scores.empty() && !QOR_RECORDING_ApplyScoresHex(s.scores))
        DDErrorLog("Replay: the recorded scores are unreadable");
    // The replay's saved mission lives in memory: the player's file is
    // neither read nor touched.
    static std::uint8_t save[QOR_SAVE_MAX_BYTES + 1];
    const std::size_t size = s.save.size() / 2;
    auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (std::size_t i = 0; i < size; ++i)
        save[i] = static_cast<std::uint8_t>(16 * nibble(s.save[2 * i]) + nibble(s.save[2 * i + 1]));
    QOR_MISSION_UseMemoryFile(save, size, s.havesave);
    return true;
}

bool QOR_REPLAY_BeginFrame(int frame) {
    if (!Active) return true;
    Frame = frame;
    PollIndex = 0;
    if (OutOfStep || frame > Rec.lastFrame) return false;
    if (Paced) {
        // Wait until as much real time has passed as the recording's clock did.
        if (!PaceStarted) {
            PaceStarted = true;
            PaceWallStart = PLAT_WallClock();
            PaceClockStart = Served;
        }
        const uint32_t due = Served - PaceClockStart;
        const uint32_t gone = PLAT_WallClock() - PaceWallStart;
        if (due > gone && due - gone < 1000) PLAT_WallSleep(due - gone);
    }
    return true;
}

bool QOR_REPLAY_TakeEvent(PlatEvent* event) {
    if (!Active || NextEvent >= Rec.events.size() || Rec.events[NextEvent].frame > Frame) return false;
    *event = Rec.events[NextEvent++].event;
    return true;
}

void QOR_REPLAY_FrameTime(uint32_t time) {
    if (!Active) return;
    if (NextTime < Rec.times.size() && Rec.times[NextTime].frame < Frame) {
        LeaveStep("the game clock ran in frame", Rec.times[NextTime].frame, Frame);
        return;
    }
    if (NextTime < Rec.times.size() && Rec.times[NextTime].frame == Frame) {
        const FrameTime& line = Rec.times[NextTime++];
        if (line.full) {
            ExpectedTime = static_cast<uint32_t>(line.value);
        } else {
            TimeStep = line.value;
            ExpectedTime += static_cast<uint32_t>(TimeStep);
        }
        HaveTime = true;
    } else if (!HaveTime) {
        LeaveStep("the game clock first ran in frame", Rec.times.empty() ? 0 : Rec.times[0].frame, Frame);
        return;
    } else {
        ExpectedTime += static_cast<uint32_t>(TimeStep);
    }
    if (time != ExpectedTime) LeaveStep("the game clock", static_cast<long>(ExpectedTime), static_cast<long>(time));
}

void QOR_REPLAY_EndFrame() {
    if (!Active) return;
    if (QOR_COMPLEX_LastSeed() == LastSeed) return;
    LastSeed = QOR_COMPLEX_LastSeed();
    if (NextComplex >= Rec.complexes.size()) return;
    const FrameNumber& recorded = Rec.complexes[NextComplex++];
    if (recorded.value != LastSeed)
        LeaveStep("the complex seed", static_cast<long>(recorded.value), static_cast<long>(LastSeed));
}

bool QOR_REPLAY_OutOfStep() { return OutOfStep; }

void QOR_REPLAY_Stop() {
    if (!Active) return;
    PLAT_SetClockHooks(nullptr, nullptr);
    QOR_INPUT_SetHooks(QOR_INPUT_Hooks{});
    Active = false;
    Rec = Recording{};
}
