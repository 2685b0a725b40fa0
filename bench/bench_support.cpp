// The benchmarks' shared display, folders and yardsticks.
#include "bench_support.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/plat_bmpwrite.h"
#include "platform/plat_display.h"
#include "platform/plat_files.h"

namespace qb {

namespace {

// Holds the scratch folder, the display and the yardstick surface for the whole process. The
// constructor makes only the folder; Open and Source add the rest on first demand.
class Run {
public:
    Run() {
        char pattern[] = "/tmp/qorbench.XXXXXX";
        // mkdtemp fills in the X characters in place and returns null on failure. The fallback
        // /tmp is shared, so the destructor leaves it undeleted.
        const char* made = mkdtemp(pattern);
        dir_ = made != nullptr ? made : "/tmp";
        PLAT_SetUserDir(dir_);
        PLAT_SetDataDir(dir_);
        std::filesystem::create_directories(dir_ + "/gfx");
    }
    ~Run() {
        // The surface goes before DDClose shuts down the drawing layer it came from.
        if (source_ != nullptr) DDReleaseSurface(source_);
        if (open_) {
            DDClose();
            PLAT_Shutdown();
        }
        std::error_code ec;
        if (dir_ != "/tmp") std::filesystem::remove_all(dir_, ec);
    }
    bool Open() {
        // A failed attempt is remembered too, so later callers get false at once instead of a
        // second PLAT_Init.
        if (tried_) return open_;
        tried_ = true;
        PlatDisplayConfig config;
        config.headless = true;
        open_ = PLAT_Init(config);
        DDOpenErrorLog();
        open_ = open_ && DDInit() && DDCreateSurfaces(640, 480, 32);
        if (open_) DDSetBlendWorkarea(100, 100);
        return open_;
    }
    // A surface of its own rather than a bitmap, so that a benchmark that
    // releases every bitmap it loaded leaves the yardstick alone.
    DDSurface* Source() {
        if (source_ != nullptr || !Open()) return source_;
        source_ = DDCreateOffscreen(640, 480, false);
        if (source_ == nullptr) return nullptr;
        // Paints 80 by 60 blocks of 8 pixels, each its own colour: at x 320, y 240 red and green
        // are 127 and blue is (320 ^ 240) & 255 = 176.
        for (int y = 0; y < 480; y += 8)
            for (int x = 0; x < 640; x += 8)
                DDFillRect(source_, RGBToColourValue(x * 255 / 640, y * 255 / 480, (x ^ y) & 255), x, y, x + 8, y + 8);
        return source_;
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    bool tried_ = false;
    bool open_ = false;
    DDSurface* source_ = nullptr;
};

Run& TheRun() {
    static Run run;
    return run;
}

// The built content lies beside the bench folder, in game/.
std::string BuiltData() {
    // If the link cannot be read, exe stays empty and the result is the relative path "game".
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "game").string();
}

}  // namespace

bool OpenDisplay() { return TheRun().Open(); }

const std::string& ScratchDir() { return TheRun().dir(); }

void UseScratchData() { PLAT_SetDataDir(ScratchDir()); }

// Call this after OpenDisplay or ScratchDir: the first use of either constructs Run, which points
// the data folder back at the scratch folder.
void UseBuiltData() { PLAT_SetDataDir(BuiltData()); }

bool WriteScratchPicture(const char* name, int w, int h, uint32_t (*pixel)(int x, int y)) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = pixel(x, y) & 0xFFFFFF;
    return PLAT_WriteRGBBMP(pixels.data(), w, h, (ScratchDir() + "/" + name).c_str());
}

void FullScreenCopy(benchmark::State& state) {
    DDSurface* source = TheRun().Source();
    if (source == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    const RECT whole{0, 0, 640, 480};
    for (auto _ : state) {
        g_pDDSBack->BltFast(0, 0, source, whole, false);
        benchmark::ClobberMemory();
    }
}

void FillAndPresent(benchmark::State& state) {
    if (!OpenDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    int shade = 0;
    for (auto _ : state) {
        DDFillSurface(g_pDDSBack, RGBToColourValue(shade, 0, 0));
        // Wraps from 255 to 0, so successive frames never repeat a colour.
        shade = (shade + 1) & 255;
        DDFlip();
        benchmark::ClobberMemory();
    }
}

}  // namespace qb
