// Shared pieces of the sprite tests: frame data built in code, tiny BMP
// fixtures written into the test's data folder, a sprite that records its
// moves, and a display fixture that destroys every sprite before closing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/dd.h"
#include "engine/dd_sprites.h"
#include "platform/bmp_encode.h"
#include "platform/plat_bmpwrite.h"
#include "platform/plat_files.h"
#include "support/test_support.h"

namespace qt {

inline char* CopyString(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// One frame as the tests describe it.
struct FrameDesc {
    RECT image;
    RECT hit{};
    POINT hotSpot{};
    POINT handle{};
};

struct DefDesc {
    std::string image;
    std::string hitMask;  // empty: none
    DDSPRITE_CollisionType collision = COLLISION_NONE;
    DDSPRITE_HandleType handle = HANDLE_TOPLEFT;
    int transparent = -1;
    std::vector<FrameDesc> frames;
};

// Frame data as the reader would leave it, arrays only for the kinds that use them.
inline DDSPRITE_FrameDataType* MakeFrameData(const DefDesc& desc) {
    auto* data = new DDSPRITE_FrameDataType;
    data->imageFile = CopyString(desc.image);
    if (!desc.hitMask.empty()) data->hitMaskFile = CopyString(desc.hitMask);
    const int n = static_cast<int>(desc.frames.size());
    data->numFrames = n;
    data->collisionType = desc.collision;
    data->handleType = desc.handle;
    data->transparentColour = desc.transparent;
    data->imageRect = new RECT[n];
    if (desc.collision == COLLISION_RECT) data->hitRect = new RECT[n];
    if (desc.collision == COLLISION_HOTSPOT) data->hotSpot = new POINT[n];
    if (desc.handle == HANDLE_POINT) data->handlePoint = new POINT[n];
    for (int i = 0; i < n; ++i) {
        data->imageRect[i] = desc.frames[i].image;
        if (data->hitRect) data->hitRect[i] = desc.frames[i].hit;
        if (data->hotSpot) data->hotSpot[i] = desc.frames[i].hotSpot;
        if (data->handlePoint) data->handlePoint[i] = desc.frames[i].handle;
    }
    return data;
}

// Writes a 24-bit image into the data folder; pixel(x, y) gives 0x00RRGGBB.
inline bool WriteDataImage(const std::string& name, int width, int height,
                           const std::function<uint32_t(int, int)>& pixel) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = pixel(x, y);
    return PLAT_WriteRGBBMP(pixels.data(), width, height, PLAT_DataPath(name.c_str()).c_str());
}

// Writes a 1-bit BMP with a two-entry palette: index 0 white, index 1 black,
// so a reader that looked at colours instead of indices would get the mask
// backwards.
inline bool WriteHitMask(const std::string& name, int width, int height, const std::function<bool(int, int)>& solid) {
    return BMP_WriteFile(BMP_Encode1(width, height, 0x00FFFFFF, 0x00000000, solid),
                         PLAT_DataPath(name.c_str()).c_str());
}

// Log lines written by DDErrorLog carry this prefix; DDFailCheck lines do not.
inline std::string Logged(const std::string& text) { return "ErrorLog: " + text; }

inline bool LogHas(const std::string& line) {
    for (const auto& l : LogLines())
        if (l == line) return true;
    return false;
}

inline bool LogHasPrefix(const std::string& prefix) {
    for (const auto& l : LogLines())
        if (l.rfind(prefix, 0) == 0) return true;
    return false;
}

inline int LogCountPrefix(const std::string& prefix) {
    int n = 0;
    for (const auto& l : LogLines()) n += l.rfind(prefix, 0) == 0;
    return n;
}

// A sprite whose movement is only recorded.
class TRecordingSprite : public TSprite {
public:
    TRecordingSprite(TSpriteDef* def, int id) : TSprite(def, id) {}
    void Move(int elapsed) override {
        moved += elapsed;
        ++moves;
    }
    int moved = 0;
    int moves = 0;
};

class SpriteTest : public DisplayTest {
protected:
    void TearDown() override {
        DDSPRITE_Cleanup();
        for (DDSPRITE_FrameDataType* d : frameData_) DDSPRITE_FreeFrameData(d);
        frameData_.clear();
        DisplayTest::TearDown();
    }

    // A definition from a test description; its frame data lives until the test ends.
    TSpriteDef* MakeDef(const DefDesc& desc) {
        DDSPRITE_FrameDataType* data = MakeFrameData(desc);
        frameData_.push_back(data);
        return new TSpriteDef(data);
    }

    TRecordingSprite* MakeSprite(TSpriteDef* def, int id, int x = 0, int y = 0, bool active = true) {
        auto* sprite = new TRecordingSprite(def, id);
        sprite->SetPosition(x, y);
        sprite->SetActive(active);
        DDSPRITE_Add(sprite);
        return sprite;
    }

    std::vector<DDSPRITE_FrameDataType*> frameData_;
};

}  // namespace qt
