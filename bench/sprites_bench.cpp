// Drawing a room's worth of sprites against one full-screen copy, at 32 bpp on
// the back buffer: 16 body parts of about 16x16, four robots of 32x48, four
// zaps of 16x8 and the 48x48 orb, all colour-keyed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/dd.h"
#include "engine/dd_sprites.h"
#include "platform/plat_bmpwrite.h"
#include "platform/plat_files.h"

namespace {

class TStillSprite : public TSprite {
public:
    TStillSprite(TSpriteDef* def, int id) : TSprite(def, id) {}
    // Standing still makes every pass draw the same pixels in the same places.
    void Move(int) override {}
};

// A round shape on magenta, so about a fifth of every frame is transparent.
bool WriteRoundImage(const std::string& name, int w, int h) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Twice the distance from the centre, which keeps it whole: for w = 16, x runs from
            // -15 to 15 in steps of 2.
            const long dx = 2 * x + 1 - w;
            const long dy = 2 * y + 1 - h;
            // The ellipse test (dx/w)² + (dy/h)² <= 1, multiplied out to avoid division. At 16 by
            // 16 a corner gives 115200 against 65536 and is outside; the middle of the top edge
            // gives 57856 and is inside.
            const bool inside = dx * dx * h * h + dy * dy * w * w <= static_cast<long>(w) * w * h * h;
            pixels[static_cast<size_t>(y) * w + x] = inside ? 0x3080C0u + static_cast<uint32_t>(x * 3) : 0xFF00FFu;
        }
    }
    return PLAT_WriteRGBBMP(pixels.data(), w, h, PLAT_DataPath(name.c_str()).c_str());
}

// The run's display with 25 still sprites of the sizes a room shows.
class BenchDisplay {
public:
    BenchDisplay() {
        ok_ = qb::OpenDisplay();
        qb::UseScratchData();
        ok_ = ok_ && AddSprites();
    }
    ~BenchDisplay() {
        // The sprites go first, since their definitions were built on the frame data freed next.
        DDSPRITE_Cleanup();
        for (DDSPRITE_FrameDataType* d : frameData_) DDSPRITE_FreeFrameData(d);
    }
    bool ok() const { return ok_; }

private:
    TSpriteDef* MakeDef(const char* name, int w, int h) {
        if (!WriteRoundImage(name, w, h)) return nullptr;
        auto* data = new DDSPRITE_FrameDataType;
        data->imageFile = new char[std::string(name).size() + 1];
        std::copy(name, name + std::string(name).size() + 1, data->imageFile);
        data->numFrames = 1;
        data->imageRect = new RECT[1]{RECT{0, 0, w, h}};
        data->collisionType = COLLISION_PIXEL;
        data->handleType = HANDLE_CENTRE;
        // Must stay the magenta that WriteRoundImage puts outside the shape, or the corners would
        // be drawn.
        data->transparentColour = static_cast<int>(MakeColorRef(255, 0, 255));
        // Recorded before the definition is made, so the destructor frees the data even if that
        // fails.
        frameData_.push_back(data);
        auto* def = new TSpriteDef(data);
        return def->Created() ? def : nullptr;
    }

    bool AddSprites() {
        struct Kind {
            const char* image;
            int w, h, count, firstId;
        };
        // The id ranges must not overlap: parts take 200 to 215, robots 100 to 103, zaps 120 to
        // 123 and the orb 400.
        const Kind kinds[] = {
            {"part.bmp", 16, 16, 16, 200},
            {"robot.bmp", 32, 48, 4, 100},
            {"zap.bmp", 16, 8, 4, 120},
            {"orb.bmp", 48, 48, 1, 400},
        };
        int placed = 0;
        for (const Kind& k : kinds) {
            // One definition, and so one image, serves all sprites of a kind.
            TSpriteDef* def = MakeDef(k.image, k.w, k.h);
            if (def == nullptr) return false;
            for (int i = 0; i < k.count; ++i, ++placed) {
                auto* sprite = new TStillSprite(def, k.firstId + i);
                // placed runs on across the kinds, eight to a row: the first sprite is at (40,
                // 60), the orb, number 24, at (40, 390). The spacing of 75 by 110 exceeds the
                // largest frame, so nothing overlaps, and no sprite reaches the screen's edge to
                // be clipped.
                sprite->SetPosition(40 + (placed % 8) * 75, 60 + (placed / 8) * 110);
                sprite->SetActive(true);
                DDSPRITE_Add(sprite);
            }
        }
        return true;
    }

    bool ok_ = false;
    std::vector<DDSPRITE_FrameDataType*> frameData_;
};

BenchDisplay& Display() {
    // Made on the first call, before the timed loop, so writing and loading the images is not
    // measured.
    static BenchDisplay display;
    return display;
}

void BM_DrawAll25ColourKeyedSprites(benchmark::State& state) {
    if (!Display().ok()) {
        state.SkipWithError("display or sprites could not be set up");
        return;
    }
    for (auto _ : state) {
        DDSPRITE_DrawAll(g_pDDSBack);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawAll25ColourKeyedSprites);

void BM_FullScreenCopy(benchmark::State& state) { qb::FullScreenCopy(state); }
BENCHMARK(BM_FullScreenCopy);

}  // namespace
