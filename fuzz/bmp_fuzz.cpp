// Fuzz target: BMP images. An image that loads is drawn whole, in parts and
// blended, and serves as a sprite's image and as its 1-bit hit mask for
// pixel collision.
#include <cstring>

#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_sprites.h"
#include "fuzz_support.h"

namespace {

char* Copy(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// The whole image as the one frame of a PIXEL definition whose hit mask is
// the image itself (refused unless it is a 1-bit file of the same size).
void AsSprite(const std::string& path, int width, int height) {
    auto* frameData = new DDSPRITE_FrameDataType;
    frameData->imageFile = Copy(path);
    frameData->hitMaskFile = Copy(path);
    frameData->numFrames = 1;
    frameData->imageRect = new RECT[1]{{0, 0, width, height}};
    frameData->collisionType = COLLISION_PIXEL;
    frameData->transparentColour = 0;
    {
        TSpriteDef def(frameData);
        def.DrawSprite(g_pDDSBack, 0, 10, 10, false, 0);
        def.DrawSprite(g_pDDSBack, 0, -5, 470, true, 0xFFFFFF);
        def.Collide(0, 0, 0, &def, 0, width / 2, height / 2);
    }
    DDSPRITE_FreeFrameData(frameData);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qfuzz::Start(qfuzz::Needs::Display);
    const std::string path = qfuzz::WriteInput(data, size, "image.bmp");
    DDBitmap* bitmap = DDBITMAP_Load(path.c_str());
    if (bitmap == nullptr) return 0;
    const int w = bitmap->width;
    const int h = bitmap->height;
    DDBitmap_Draw(g_pDDSBack, bitmap, 0, 0);
    DDBitmap_Draw(g_pDDSBack, bitmap, 640 - w / 2, 480 - h / 2);
    DDBitmap_DrawSub(g_pDDSBack, bitmap, 3, 4, w / 3, h / 3, w, h);
    DDBitmap_Blend_AddDrawSub(bitmap, g_pDDSBack, -2, 1, 0, 0, w, h);
    DDBitmap_SetTransparent(bitmap, 0);
    DDBitmap_Draw(g_pDDSBack, bitmap, -w / 2, -h / 2);
    DDBitmap_Release(bitmap);
    AsSprite(path, w, h);
    return 0;
}
