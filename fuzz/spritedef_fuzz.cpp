// Fuzz target: sprite definition files. A definition that reads is built
// (its image from the game's content), every frame is drawn plainly and as a
// silhouette at the screen's corners and far outside, and collided with
// itself; a definition that fails must answer all of that safely too.
#include <climits>

#include "engine/dd.h"
#include "engine/dd_sprites.h"
#include "fuzz_support.h"

namespace {

const int kPlaces[][2] = {{0, 0}, {320, 240}, {-7, 479}, {639, -3}, {INT_MIN / 2, 5}, {5, INT_MAX / 2}};

void Exercise(TSpriteDef& def) {
    // One frame past the end, and one before the start, as owners may set.
    for (int frame = -1; frame <= def.NumFrames() && frame < 64; ++frame) {
        for (const auto& p : kPlaces) {
            int sx = 0;
            int sy = 0;
            def.SpriteToScreen(frame, p[0], p[1], sx, sy);
            def.DrawSprite(g_pDDSBack, frame, p[0], p[1], false, 0);
            def.DrawSprite(g_pDDSBack, frame, p[0], p[1], true, 0xFFFFFF);
            def.Collide(frame, p[0], p[1], &def, frame, p[0] + 3, p[1] + 2);
            def.Collide(frame, p[0], p[1], &def, 0, p[0], p[1]);
        }
    }
    def.Restore();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qfuzz::Start(qfuzz::Needs::Display);
    const std::string path = qfuzz::WriteInput(data, size, "sprite.txt");
    DDSPRITE_FrameDataType* frameData = DDSPRITE_ReadFrameData(path.c_str());
    if (frameData == nullptr) return 0;
    {
        TSpriteDef def(frameData);
        Exercise(def);
    }
    DDSPRITE_FreeFrameData(frameData);
    return 0;
}
