// The command line. Long options (--window, --headless...) are this port's own;
// the short depth options -2, -3 and -4 keep their classic parsing, applied to
// the remaining arguments joined into one command-line text.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct QOR_Options {
    bool headless = false;
    bool drawAll = false;  // headless, draw every frame as a window would (--draw-all)
    bool window = false;
    bool rgb555 = false;
    bool noSound = false;
    bool testPattern = false;
    bool help = false;
    bool version = false;
    int scale = 0;
    int fixedStep = 0;
    int frames = 0;
    bool hasSeed = false;
    unsigned seed = 0;  // the first complex's seed (--seed)
    std::string dataDir;
    std::string userDir;
    std::string keysFile;
    std::string traceFile;
    std::string recordFile;
    std::string replayFile;
    std::vector<std::pair<int, std::string>> screenshots;
    bool continueMission = false;  // start in the saved mission (--continue)
    bool autoplay = false;         // the agent plays himself (--autoplay)
    std::string autoplayLog;       // the autoplayer's journal of the mission (--autoplay-log)
    std::string commandLine;       // the short options, as one text
};

// False with a message in `error` for an unknown option or a bad value.
bool QOR_ParseOptions(int argc, char** argv, QOR_Options& options, std::string& error);

// The depth options of the command-line text: 16, 24 or 32 (default 32); each
// option found is logged.
int QOR_ParseDepthOptions(const char* text);

const char* QOR_UsageText();
const char* QOR_VersionText();
