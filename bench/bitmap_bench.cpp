// The costs of the two per-frame bitmap operations that touch the most pixels:
// a full-screen colour-keyed draw and an additive blend of a 100x100 light,
// each beside a plain memcpy of the same number of bytes for scale.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "platform/plat_bmpwrite.h"
#include "platform/plat_display.h"
#include "platform/plat_files.h"

namespace {

// A headless display at one depth with its content in a temporary folder.
class BenchDisplay {
public:
    explicit BenchDisplay(int bpp) {
        char pattern[] = "/tmp/qorbench.XXXXXX";
        dir_ = mkdtemp(pattern) ? pattern : "/tmp";
        PLAT_SetUserDir(dir_);
        PLAT_SetDataDir(dir_);
        PlatDisplayConfig config;
        config.headless = true;
        ok_ = PLAT_Init(config);
        DDOpenErrorLog();
        ok_ = ok_ && DDInit() && DDCreateSurfaces(640, 480, bpp);
        if (ok_) DDSetBlendWorkarea(100, 100);
    }
    ~BenchDisplay() {
        DDBitmap_ReleaseAll();
        DDClose();
        PLAT_Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }

    // A picture of the given size: runs of magenta (the transparent colour)
    // between runs of colour, as in the game's backgrounds and panels.
    DDBitmap* Picture(const char* name, int w, int h, bool keyed) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<size_t>(y) * w + x] = (keyed && ((x / 6 + y / 4) % 3 == 0))
                                                             ? 0xFF00FFu
                                                             : ((x * 3) << 16 | (y * 5) << 8 | 0x40) & 0xFFFFFF;
        PLAT_WriteRGBBMP(pixels.data(), w, h, (dir_ + "/" + name).c_str());
        DDBitmap* bitmap = DDBITMAP_Load(name);
        if (bitmap != nullptr && keyed) DDBitmap_SetTransparent(bitmap, 0xFF00FF);
        return bitmap;
    }

private:
    std::string dir_;
    bool ok_ = false;
};

void BM_DrawKeyedFullScreen(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    BenchDisplay display(bpp);
    DDBitmap* picture = display.ok() ? display.Picture("screen.bmp", 640, 400, true) : nullptr;
    if (picture == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    DDBitmap_SetClip(0, 0, 640, 480);
    for (auto _ : state) {
        DDBitmap_Draw(g_pDDSBack, picture, 0, 40);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 640 * 400 * (bpp / 8));
}

void BM_BlendAdd100(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    BenchDisplay display(bpp);
    DDBitmap* light = display.ok() ? display.Picture("light.bmp", 100, 100, false) : nullptr;
    if (light == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    DDBitmap_SetClip(0, 0, 640, 480);
    DDFillSurface(g_pDDSBack, 0);
    for (auto _ : state) {
        DDBitmap_Blend_AddDrawSub(light, g_pDDSBack, 270, 190, 0, 0, 100, 100);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 100 * 100 * (bpp / 8));
}

// The floor: copying the same bytes with nothing else to do.
void BM_Memcpy(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> from(bytes, 0x5A);
    std::vector<uint8_t> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

}  // namespace

BENCHMARK(BM_DrawKeyedFullScreen)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Arg(640 * 400 * 2)->Arg(640 * 400 * 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlendAdd100)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Arg(100 * 100 * 2)->Arg(100 * 100 * 4)->Unit(benchmark::kMicrosecond);
