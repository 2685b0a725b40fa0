// The command line: this port's long options and the classic depth options.
#include "app/qor_options.h"

#include <cstdlib>
#include <cstring>

#include "engine/dd.h"

namespace {

// Accepts a whole decimal number within minimum to maximum, both included, and leaves `out`
// untouched on failure. A number too large for `long` is clamped by strtol to the end of its
// range, which lies beyond the limits passed in this file, so it fails the range test like any
// other.
bool ParseInt(const std::string& text, int minimum, int maximum, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // `end` stops at the first character that is not part of the number, so "12x" stops at the x
    // and is refused; text with no digits stops at its start and fails the same way.
    if (*end != '\0' || v < minimum || v > maximum) return false;
    out = static_cast<int>(v);
    return true;
}

// A seed is any number an unsigned 32-bit value holds, written in decimal.
bool ParseSeed(const std::string& text, unsigned& out) {
    // strtoull would skip leading blanks and take a sign, turning "-1" into a huge positive value,
    // so the first character has to be a digit before it is called.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // The value is compared while still 64 bits wide: 4294967296 is refused here, where the cast
    // below would have made it 0. Overflow of strtoull itself gives its largest value, which fails
    // too.
    if (*end != '\0' || v > 4294967295ull) return false;
    out = static_cast<unsigned>(v);
    return true;
}

}  // namespace

// Walks the arguments once, writing each option straight into `o`, then checks the combinations.
// On false, `error` holds the message and `o` keeps whatever was set before the trouble. When a
// single-valued option is repeated the last one wins.
bool QOR_ParseOptions(int argc, char** argv, QOR_Options& o, std::string& error) {
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Anything that is not "--" plus at least one more character is kept in order for the
        // command line, so "-2" and a bare "--" both end up in `rest`.
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            rest.push_back(arg);
            continue;
        }
        std::string value;
        bool hasValue = false;
        // Only the first '=' splits, so "--data=a=b" is the option --data with the value "a=b".
        // `arg` is cut down to the name, which the comparisons and the error texts below rely on.
        const size_t eq = arg.find('=');
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        // Gives the value after '=' if there was one, otherwise the next argument. It advances the
        // loop's own `i`, so that argument is not read again as an option, and it is taken
        // whatever it looks like, even when it starts with "--". False means the command line
        // ended first.
        auto takeValue = [&](std::string& out) {
            if (!hasValue) {
                if (i + 1 >= argc) return false;
                value = argv[++i];
            }
            out = value;
            return true;
        };
        std::string v;
        if (arg == "--headless") o.headless = true;
        else if (arg == "--draw-all") o.drawAll = true;
        else if (arg == "--window") o.window = true;
        else if (arg == "--rgb555") o.rgb555 = true;
        else if (arg == "--no-sound") o.noSound = true;
        else if (arg == "--test-pattern") o.testPattern = true;
        else if (arg == "--help") o.help = true;
        else if (arg == "--version") o.version = true;
        else if (arg == "--autoplay") o.autoplay = true;
        else if (arg == "--continue") o.continueMission = true;
        else if (arg == "--scale") {
            if (!takeValue(v) || !ParseInt(v, 1, 16, o.scale)) {
                error = "--scale needs a whole number from 1 to 16";
                return false;
            }
        } else if (arg == "--fixed-step") {
            if (!takeValue(v) || !ParseInt(v, 1, 1000, o.fixedStep)) {
                error = "--fixed-step needs milliseconds from 1 to 1000";
                return false;
            }
        } else if (arg == "--frames") {
            if (!takeValue(v) || !ParseInt(v, 1, 100000000, o.frames)) {
                error = "--frames needs a positive frame count";
                return false;
            }
        } else if (arg == "--seed") {
            if (!takeValue(v) || !ParseSeed(v, o.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295";
                return false;
            }
            // Zero is a valid seed, so a separate flag has to tell "--seed 0" from no seed at all.
            o.hasSeed = true;
        } else if (arg == "--data") {
            // The empty test catches "--data=", where a value is present but has no characters.
            // The other folder and file options do the same.
            if (!takeValue(o.dataDir) || o.dataDir.empty()) {
                error = "--data needs a folder";
                return false;
            }
        } else if (arg == "--user-dir") {
            if (!takeValue(o.userDir) || o.userDir.empty()) {
                error = "--user-dir needs a folder";
                return false;
            }
        } else if (arg == "--keys") {
            if (!takeValue(o.keysFile) || o.keysFile.empty()) {
                error = "--keys needs a file";
                return false;
            }
        } else if (arg == "--autoplay-log") {
            if (!takeValue(o.autoplayLog) || o.autoplayLog.empty()) {
                error = "--autoplay-log needs a file";
                return false;
            }
        } else if (arg == "--trace") {
            if (!takeValue(o.traceFile) || o.traceFile.empty()) {
                error = "--trace needs a file";
                return false;
            }
        } else if (arg == "--record" || arg == "--replay") {
            // The reference picks the field to fill, so both options share one branch; the message
            // names whichever was typed.
            std::string& file = arg == "--record" ? o.recordFile : o.replayFile;
            if (!takeValue(file) || file.empty()) {
                error = arg + " needs a file";
                return false;
            }
        } else if (arg == "--screenshot") {
            int frame = 0;
            // A missing value is treated as a missing colon, so both give the same message. The
            // first colon divides the value: "10:C:\a.bmp" is frame 10 and the file "C:\a.bmp". An
            // empty frame or an empty file name is refused.
            const size_t colon = takeValue(v) ? v.find(':') : std::string::npos;
            if (colon == std::string::npos || !ParseInt(v.substr(0, colon), 1, 100000000, frame) ||
                colon + 1 >= v.size()) {
                error = "--screenshot needs FRAME:FILE";
                return false;
            }
            // Requests pile up in the order given, unlike the options that hold one value.
            o.screenshots.emplace_back(frame, v.substr(colon + 1));
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // A replay takes its options, seed and input from the recording.
    if (!o.replayFile.empty() && (!o.recordFile.empty() || !o.keysFile.empty() || o.hasSeed)) {
        error = "--replay takes its seed and input from the recording: no --record, --keys or --seed with it";
        return false;
    }
    // The autoplayer's controls are its own: no key script, and a replay has
    // its recorded input.
    if (o.autoplay && (!o.replayFile.empty() || !o.keysFile.empty())) {
        error = "--autoplay plays by itself: no --replay or --keys with it";
        return false;
    }
    // The leftovers are joined with single spaces, so "-2" and "-4" become "-2 -4", a form
    // QOR_ParseDepthOptions can read.
    for (size_t k = 0; k < rest.size(); ++k) {
        if (k) o.commandLine += ' ';
        o.commandLine += rest[k];
    }
    return true;
}

// Reads dash-and-character pairs from the front and stops at the first place where no dash stands.
// "-2 -4" sets 16, then 32, and returns 32; "-23" sets 16 and stops at the 3. Null or empty text
// gives 32.
int QOR_ParseDepthOptions(const char* text) {
    int depth = 32;
    const char* p = text ? text : "";
    while (*p == '-') {
        ++p;
        switch (*p) {
        case '2':
            depth = 16;
            DDErrorLog("16 BPP mode selected");
            break;
        case '3':
            depth = 24;
            DDErrorLog("24 BPP mode selected");
            break;
        case '4':
            depth = 32;
            DDErrorLog("32 BPP mode selected");
            break;
        // An unknown character is passed over without changing the depth, so "-x -3" still gives
        // 24.
        default: break;
        }
        // After a lone dash at the end, `p` is already on the terminator; stepping on would read
        // past the string.
        if (*p == '\0') break;
        ++p;
        while (*p == ' ' || *p == '\t') ++p;
    }
    return depth;
}

// One literal joined from the pieces, so the caller must not free it. The names, ranges and
// defaults are written out by hand here: a change to an option in QOR_ParseOptions needs the same
// change in this text.
const char* QOR_UsageText() {
    return "Usage: qorvand [options] [-2|-3|-4]\n"
           "\n"
           "Display depth (the last one given wins):\n"
           "  -2                 16 bits per pixel\n"
           "  -3                 24 bits per pixel\n"
           "  -4                 32 bits per pixel (the default)\n"
           "\n"
           "Options:\n"
           "  --window           play in a window instead of full screen (Alt+Enter toggles)\n"
           "  --scale N          window size as N times 640x480 (default: the largest that fits)\n"
           "  --rgb555           at 16 bits per pixel use the 5-5-5 layout instead of 5-6-5\n"
           "  --data DIR         read the game's content from DIR (default: the program's folder,\n"
           "                     or share/qorvand beside it when the game is installed)\n"
           "  --user-dir DIR     keep settings, scores and the log in DIR\n"
           "                     (default: the per-user data folder, ~/.local/share/qorvand)\n"
           "  --no-sound         play without sound\n"
           "  --continue         carry on the saved mission straight away\n"
           "  --test-pattern     show a test pattern instead of the game, to check the display\n"
           "  --seed N           build the first game's complex from seed N, each later game's\n"
           "                     from the next number (default: a new seed from the clock;\n"
           "                     the log names the seed of every complex)\n"
           "\n"
           "Repeatable runs, for testing and bug reports:\n"
           "  --headless         no window and no sound; a frame is drawn only when its\n"
           "                     picture is wanted (a --screenshot, the screenshot key)\n"
           "  --draw-all         headless, draw every frame as a window would\n"
           "  --fixed-step MS    the clock advances exactly MS per frame; nothing waits\n"
           "  --frames N         end normally after frame N\n"
           "  --keys FILE        key events by frame number (see the README)\n"
           "  --screenshot N:FILE  after frame N write the picture to FILE (24-bit BMP); repeatable\n"
           "  --trace FILE       one line per frame: frame, game clock, screen and mission numbers\n"
           "  --record FILE      write everything that decides the run to FILE as it goes\n"
           "  --replay FILE      play a recording back exactly (headless: as fast as it goes;\n"
           "                     in a window: at the recorded pace)\n"
           "\n"
           "The agent plays himself:\n"
           "  --autoplay         play the mission from the title to the high-score table; any\n"
           "                     key hands the game over to you; prints the result at the end\n"
           "                     and exits with 0 when the mission was won, 1 when not\n"
           "  --autoplay-log FILE  a line per event of the autoplayed mission (rooms, deaths)\n"
           "\n"
           "  --help             this text\n"
           "  --version          the version\n";
}

// QOR_VERSION has to be a string literal macro, since it is joined to the name by placing the two
// side by side.
const char* QOR_VersionText() { return "Qorvand " QOR_VERSION; }
