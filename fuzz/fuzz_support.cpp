// The shared set-up of the fuzz targets.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/dd.h"
#include "platform/plat_display.h"
#include "platform/plat_files.h"

namespace qfuzz {
namespace {

std::string g_work;
bool g_display = false;

// /dev/shm keeps the many small writes of a run off the disk.
std::string MakeWorkDir() {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/qor_fuzz_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

void RemoveWorkDir() {
    std::error_code ignored;
    std::filesystem::remove_all(g_work, ignored);
}

}  // namespace

void Start(Needs needs) {
    if (g_work.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        g_work = MakeWorkDir();
        std::atexit(RemoveWorkDir);
        PLAT_SetDataDir(QOR_FUZZ_DATA_DIR);
        PLAT_SetUserDir(g_work);
    }
    if (needs == Needs::Display && !g_display) {
        PlatDisplayConfig config;
        config.headless = true;
        if (!PLAT_Init(config) || !DDInit() || !DDCreateSurfaces(640, 480, 32)) std::abort();
        g_display = true;
    }
    // A fresh log for every input: the readers' messages are exercised, and
    // the file stays small however long the run.
    DDCloseErrorLog();
    DDOpenErrorLog();
}

std::string WriteInput(const uint8_t* data, size_t size, const char* name) {
    const std::string path = g_work + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path;
}

const std::string& WorkDir() { return g_work; }

}  // namespace qfuzz
