// The screenshot key: the picture on screen saved as a PNG in the user
// directory's screenshots folder.
#include "app/qor_screenshot.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "engine/dd.h"
#include "platform/plat_bmpwrite.h"
#include "platform/plat_files.h"
#include "platform/plat_keys.h"
#include "services/qor_sound.h"

namespace {

constexpr const char* kFolder = "screenshots";

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

bool QOR_IsScreenshotKey(int vk) { return vk == VK_F12 || vk == VK_SNAPSHOT; }

std::string QOR_TakeScreenshot() {
    if (g_pDDSBack == nullptr) return {};
    if (!PLAT_MakeUserFolder(kFolder)) {
        DDErrorLogf("Screenshot: cannot make the folder %s", PLAT_UserPath(kFolder).c_str());
        return {};
    }
    // Local time in the name, so a player's shots sort by when they were taken.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string path;
    for (int n = 1; n < 1000; ++n) {
        char name[96];
        if (n == 1) std::snprintf(name, sizeof name, "%s/qorvand-%s.png", kFolder, stamp);
        else std::snprintf(name, sizeof name, "%s/qorvand-%s-%d.png", kFolder, stamp, n);
        path = PLAT_UserPath(name);
        if (!Exists(path)) break;
    }
    if (!PLAT_WriteSurfacePNG(g_pDDSBack, path.c_str())) {
        DDErrorLogf("Screenshot: could not write %s", path.c_str());
        return {};
    }
    DDErrorLogf("Screenshot saved: %s", path.c_str());
    QOR_SOUND_PlayFx(FX_BEEP4);
    return path;
}
