// A screen's picture loading with each picture left out in turn: a bare
// headless display over a data folder that holds the other pictures (plain
// 20 by 20 images), the screen's loader run, and what it logged and kept.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/sprite_fixture.h"
#include "platform/plat_display.h"
#include "platform/plat_files.h"
#include "support/test_support.h"

namespace qt {

struct MissingPictureRun {
    int missing = 0;                    // the file left out; files.size() for none
    std::vector<std::string> failures;  // the "Failed to load" lines logged
    std::vector<bool> loaded;           // which pictures the screen holds afterwards
};

// `loaded` reports, after `initialise`, which of the pictures the screen
// holds, in the order of `files`. Runs once per file and once with all.
inline std::vector<MissingPictureRun> RunWithEachPictureMissing(const std::vector<std::string>& files,
                                                                const std::function<bool()>& initialise,
                                                                const std::function<std::vector<bool>()>& loaded) {
    std::vector<MissingPictureRun> runs;
    for (size_t missing = 0; missing <= files.size(); ++missing) {
        MissingPictureRun run;
        run.missing = static_cast<int>(missing);
        TempDir dir;
        PLAT_SetUserDir(dir.path());
        PLAT_SetDataDir(dir.path());
        PlatDisplayConfig config;
        config.headless = true;
        if (!PLAT_Init(config)) return runs;
        DDOpenErrorLog();
        if (DDInit() && DDCreateSurfaces(640, 480, 32)) {
            std::filesystem::create_directory(dir.file("gfx"));
            for (size_t i = 0; i < files.size(); ++i)
                if (i != missing) WriteDataImage(files[i], 20, 20, [](int, int) { return 0x00336699u; });
            initialise();
            for (const std::string& line : LogLines())
                if (line.find("Failed to load") != std::string::npos) run.failures.push_back(line);
            run.loaded = loaded();
        }
        DDBitmap_ReleaseAll();
        DDClose();
        PLAT_Shutdown();
        runs.push_back(run);
    }
    return runs;
}

}  // namespace qt
