// Sprite definitions: the reader of sprite definition files, and the
// definitions built from them: the image of all frames on a surface of its
// own, the collision mask for pixel collision, handles, drawing and collision.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "engine/dd_sprites.h"
#include "engine/dd_sprites_internal.h"
#include "engine/script_blocks.h"
#include "platform/plat_files.h"

namespace {

// Pixels are compared without the unused fourth byte of a 32-bit pixel.
uint32_t ReadSurfacePixel(const uint8_t* p, int bytes) {
    switch (bytes) {
    case 2: return static_cast<uint32_t>(p[0] | (p[1] << 8));
    default: return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
    }
}

// Locks a surface, waiting while the display is still busy with it.
HRESULT LockWaiting(DDSurface* surface, uint8_t** bits, int* pitch) {
    constexpr int kMaxTries = 1000;
    HRESULT hr = DDERR_WASSTILLDRAWING;
    for (int i = 0; i < kMaxTries && hr == DDERR_WASSTILLDRAWING; ++i) hr = surface->Lock(bits, pitch);
    return hr;
}

// Points and rectangles of a definition are image coordinates or offsets
// from a frame's corner; no sane one comes near this, and keeping them within
// it keeps every sum of positions and offsets far from overflowing.
constexpr int kMaxOffset = 1 << 16;

bool InRange(const POINT& p) {
    return p.x >= -kMaxOffset && p.x <= kMaxOffset && p.y >= -kMaxOffset && p.y <= kMaxOffset;
}
bool InRange(const RECT& r) { return InRange(POINT{r.left, r.top}) && InRange(POINT{r.right, r.bottom}); }

}  // namespace

namespace {

const char* const CollisionStrings[DDSPRITE_NUM_COLLISION_TYPES] = {"NONE", "RECT", "PIXEL", "HOTSPOT"};
const char* const HandleStrings[DDSPRITE_NUM_HANDLE_TYPES] = {"TOPLEFT", "CENTRE", "POINT"};
const char* const BlockStrings[DDSPRITE_NUM_BLOCK_TYPES] = {
    "",        "[SPRITE_IMAGE]", "[SPRITE_HIT_MASK]", "[SPRITE_FRAMES]", "[HIT_TYPE]", "[HANDLE]",     "[TRANSPARENT]",
    "[FRAME]", "[IMAGE_RECT]",   "[HANDLE_POINT]",    "[HIT_RECT]",      "[HOTSPOT]",  "[SPRITE_END]",
};

// The first keyword of the table found anywhere in the line wins.
int FindKeyword(FILE* file, const char* const* table, int count) {
    char line[SCRIPT_LINE_SIZE];
    if (!SCRIPT_ReadLine(file, line)) return -1;
    for (int i = 0; i < count; ++i) {
        if (std::strstr(line, table[i]) != nullptr) return i;
    }
    return -1;
}

template <typename T>
T* AllocateFrameArray(int count, const char* failure) {
    T* array = new (std::nothrow) T[count]();
    if (array == nullptr) DDErrorLog(failure);
    return array;
}

// One reading of a sprite definition file.
class FrameDataReader {
public:
    FrameDataReader(FILE* file, DDSPRITE_FrameDataType* data) : file_(file), data_(data) {}
    // True when the file was read without an error.
    bool Read();

private:
    void Fail(const char* message) {
        DDErrorLog(message);
        failed_ = true;
    }
    void FailMissingRect(int frame);
    bool Specified(DDSPRITE_BlockType block) const { return specified_[block]; }
    void SetSpecified(DDSPRITE_BlockType block) { specified_[block] = true; }
    void HandleBlock(DDSPRITE_BlockType block);
    void ReadHeaderString(DDSPRITE_BlockType block, char*& target);
    void ReadFrameCount();
    void ReadCollisionType();
    void ReadHandleType();
    void ReadTransparent();
    void StartFrame();
    void ReadImageRect();
    void ReadHandlePoint();
    void ReadHitRect();
    void ReadHotSpot();
    void ReadEnd();
    bool FrameStarted(DDSPRITE_BlockType block);
    bool CloseFrame();
    void AllocateKindArrays();

    FILE* file_;
    DDSPRITE_FrameDataType* data_;
    bool specified_[DDSPRITE_NUM_BLOCK_TYPES] = {};
    bool ended_ = false;
    bool failed_ = false;
    int currentFrame_ = -1;
    int framesRead_ = 0;  // frame groups, not distinct indexes
    std::vector<bool> rectGiven_;
};

bool FrameDataReader::Read() {
    const SCRIPT_BlockFormat format{BlockStrings, DDSPRITE_NUM_BLOCK_TYPES,
                                    "DDSPRITE_ReadFrameData: Block marker not found.", false};
    const SCRIPT_Stop stop = SCRIPT_ReadBlocks(file_, format, [this](int block) {
        HandleBlock(static_cast<DDSPRITE_BlockType>(block));
        return failed_ ? SCRIPT_Block::Failed : ended_ ? SCRIPT_Block::Ended : SCRIPT_Block::Read;
    });
    // A file without [SPRITE_END] is taken as read so far.
    if (stop == SCRIPT_Stop::EndOfFile) CloseFrame();
    return stop != SCRIPT_Stop::Failed && !failed_;
}

void FrameDataReader::HandleBlock(DDSPRITE_BlockType block) {
    switch (block) {
    case DDSPRITE_BLOCK_SPRITE_IMAGE: ReadHeaderString(block, data_->imageFile); break;
    case DDSPRITE_BLOCK_SPRITE_HIT_MASK: ReadHeaderString(block, data_->hitMaskFile); break;
    case DDSPRITE_BLOCK_SPRITE_FRAMES: ReadFrameCount(); break;
    case DDSPRITE_BLOCK_HIT_TYPE: ReadCollisionType(); break;
    case DDSPRITE_BLOCK_HANDLE: ReadHandleType(); break;
    case DDSPRITE_BLOCK_TRANSPARENT: ReadTransparent(); break;
    case DDSPRITE_BLOCK_FRAME: StartFrame(); break;
    case DDSPRITE_BLOCK_IMAGE_RECT: ReadImageRect(); break;
    case DDSPRITE_BLOCK_HANDLE_POINT: ReadHandlePoint(); break;
    case DDSPRITE_BLOCK_HIT_RECT: ReadHitRect(); break;
    case DDSPRITE_BLOCK_HOTSPOT: ReadHotSpot(); break;
    case DDSPRITE_BLOCK_SPRITE_END: ReadEnd(); break;
    case DDSPRITE_BLOCK_NONE:
    default: break;
    }
}

void FrameDataReader::ReadHeaderString(DDSPRITE_BlockType block, char*& target) {
    const bool image = block == DDSPRITE_BLOCK_SPRITE_IMAGE;
    if (Specified(block)) {
        return Fail(image ? "DDSPRITE_ReadFrameData: [SPRITE_IMAGE] respecified."
                          : "DDSPRITE_ReadFrameData: [SPRITE_HIT_MASK] respecified.");
    }
    target = SCRIPT_ReadString(file_);
    if (target == nullptr) {
        return Fail(image ? "DDSPRITE_ReadFrameData: Failed to read [SPRITE_IMAGE]."
                          : "DDSPRITE_ReadFrameData: Failed to read [SPRITE_HIT_MASK].");
    }
    SetSpecified(block);
}

void FrameDataReader::ReadFrameCount() {
    if (Specified(DDSPRITE_BLOCK_SPRITE_FRAMES)) return Fail("DDSPRITE_ReadFrameData: [SPRITE_FRAMES] respecified.");
    int count = 0;
    if (!SCRIPT_ReadInt(file_, &count)) return Fail("DDSPRITE_ReadFrameData: Failed to read [SPRITE_FRAMES].");
    // The count sizes every per-frame array, so a hostile one must not
    // allocate wildly or leave a sprite without frames.
    static_assert(DDSPRITE_MAX_FRAMES == 4096, "the message below names the limit");
    if (count < 1 || count > DDSPRITE_MAX_FRAMES) {
        return Fail("DDSPRITE_ReadFrameData: [SPRITE_FRAMES] must be between 1 and 4096.");
    }
    data_->numFrames = count;
    rectGiven_.assign(static_cast<size_t>(count), false);
    SetSpecified(DDSPRITE_BLOCK_SPRITE_FRAMES);
    data_->imageRect = AllocateFrameArray<RECT>(count, "DDSPRITE_ReadFrameData: Failed to allocate ImageRect");
    AllocateKindArrays();
}

// The per-frame arrays of a kind are made once both the frame count and the
// kind are known, whichever of the two came second.
void FrameDataReader::AllocateKindArrays() {
    if (!Specified(DDSPRITE_BLOCK_SPRITE_FRAMES)) return;
    const int n = data_->numFrames;
    if (Specified(DDSPRITE_BLOCK_HIT_TYPE)) {
        if (data_->collisionType == COLLISION_RECT && data_->hitRect == nullptr) {
            data_->hitRect = AllocateFrameArray<RECT>(n, "DDSPRITE_ReadFrameData: Failed to allocate HitRect");
        }
        if (data_->collisionType == COLLISION_HOTSPOT && data_->hotSpot == nullptr) {
            data_->hotSpot = AllocateFrameArray<POINT>(n, "DDSPRITE_ReadFrameData: Failed to allocate HotSpot");
        }
    }
    if (Specified(DDSPRITE_BLOCK_HANDLE) && data_->handleType == HANDLE_POINT && data_->handlePoint == nullptr) {
        data_->handlePoint = AllocateFrameArray<POINT>(n, "DDSPRITE_ReadFrameData: Failed to allocate HandlePoint");
    }
}

void FrameDataReader::ReadCollisionType() {
    if (Specified(DDSPRITE_BLOCK_HIT_TYPE)) return Fail("DDSPRITE_ReadFrameData: [HIT_TYPE] respecified.");
    if (!DDSPRITE_ReadCollision(file_, data_->collisionType)) {
        return Fail("DDSPRITE_ReadFrameData: Failed to read [HIT_TYPE].");
    }
    SetSpecified(DDSPRITE_BLOCK_HIT_TYPE);
    AllocateKindArrays();
}

void FrameDataReader::ReadHandleType() {
    if (Specified(DDSPRITE_BLOCK_HANDLE)) return Fail("DDSPRITE_ReadFrameData: [HANDLE] respecified.");
    if (!DDSPRITE_ReadHandle(file_, data_->handleType)) return Fail("DDSPRITE_ReadFrameData: Failed to read [HANDLE].");
    SetSpecified(DDSPRITE_BLOCK_HANDLE);
    AllocateKindArrays();
}

void FrameDataReader::ReadTransparent() {
    if (Specified(DDSPRITE_BLOCK_TRANSPARENT)) return Fail("DDSPRITE_ReadFrameData: [TRANSPARENT] respecified.");
    if (!SCRIPT_ReadInt(file_, &data_->transparentColour)) {
        data_->transparentColour = -1;
        return Fail("DDSPRITE_ReadFrameData: Failed to read [TRANSPARENT].");
    }
    SetSpecified(DDSPRITE_BLOCK_TRANSPARENT);
}

void FrameDataReader::FailMissingRect(int frame) {
    DDErrorLogf("DDSPRITE_ReadFrameData: [IMAGE_RECT] not specified for [FRAME] %d.", frame);
    failed_ = true;
}

// Ends the current frame group. Every group names its image rectangle: a
// frame without one would be drawn and tested from made-up coordinates.
bool FrameDataReader::CloseFrame() {
    if (currentFrame_ < 0 || Specified(DDSPRITE_BLOCK_IMAGE_RECT)) return true;
    FailMissingRect(currentFrame_);
    return false;
}

void FrameDataReader::StartFrame() {
    if (!Specified(DDSPRITE_BLOCK_SPRITE_IMAGE)) {
        return Fail("DDSPRITE_ReadFrameData: [SPRITE_IMAGE] must be specified before [FRAME].");
    }
    if (!Specified(DDSPRITE_BLOCK_SPRITE_FRAMES)) {
        return Fail("DDSPRITE_ReadFrameData: [SPRITE_FRAMES] must be specified before [FRAME].");
    }
    if (!Specified(DDSPRITE_BLOCK_HIT_TYPE)) {
        return Fail("DDSPRITE_ReadFrameData: [HIT_TYPE] must be specified before [FRAME].");
    }
    if (!Specified(DDSPRITE_BLOCK_HANDLE)) {
        return Fail("DDSPRITE_ReadFrameData: [HANDLE] must be specified before [FRAME].");
    }
    int index = 0;
    if (!SCRIPT_ReadInt(file_, &index)) return Fail("DDSPRITE_ReadFrameData: Failed to read [FRAME].");
    if (index < 0 || index >= data_->numFrames) {
        return Fail("DDSPRITE_ReadFrameData: [FRAME] specified is outside valid range.");
    }
    // The group before this one is judged only once this [FRAME] itself is
    // known to be good, so a bad one keeps its own message.
    if (!CloseFrame()) return;
    // Only reachable when an allocation failed: there is nowhere to store
    // the frame's values.
    const bool arraysMissing = data_->imageRect == nullptr ||
                               (data_->collisionType == COLLISION_RECT && data_->hitRect == nullptr) ||
                               (data_->collisionType == COLLISION_HOTSPOT && data_->hotSpot == nullptr) ||
                               (data_->handleType == HANDLE_POINT && data_->handlePoint == nullptr);
    if (arraysMissing) return Fail("DDSPRITE_ReadFrameData: No memory for the frame data.");
    ++framesRead_;
    currentFrame_ = index;
    specified_[DDSPRITE_BLOCK_IMAGE_RECT] = false;
    specified_[DDSPRITE_BLOCK_HANDLE_POINT] = false;
    specified_[DDSPRITE_BLOCK_HIT_RECT] = false;
    specified_[DDSPRITE_BLOCK_HOTSPOT] = false;
}

// The per-frame blocks belong to the frame of the last [FRAME]; before the
// first one there is no frame to give them to. Asked only once a block has
// passed its kind and repeat checks, which need no frame and keep their
// own messages.
bool FrameDataReader::FrameStarted(DDSPRITE_BlockType block) {
    if (currentFrame_ >= 0) return true;
    switch (block) {
    case DDSPRITE_BLOCK_IMAGE_RECT: Fail("DDSPRITE_ReadFrameData: [IMAGE_RECT] found before [FRAME]."); break;
    case DDSPRITE_BLOCK_HANDLE_POINT: Fail("DDSPRITE_ReadFrameData: [HANDLE_POINT] found before [FRAME]."); break;
    case DDSPRITE_BLOCK_HIT_RECT: Fail("DDSPRITE_ReadFrameData: [HIT_RECT] found before [FRAME]."); break;
    default: Fail("DDSPRITE_ReadFrameData: [HOTSPOT] found before [FRAME]."); break;
    }
    return false;
}

void FrameDataReader::ReadImageRect() {
    if (Specified(DDSPRITE_BLOCK_IMAGE_RECT)) return Fail("DDSPRITE_ReadFrameData: [IMAGE_RECT] respecified.");
    if (!FrameStarted(DDSPRITE_BLOCK_IMAGE_RECT)) return;
    if (!SCRIPT_ReadRect(file_, &data_->imageRect[currentFrame_]) || !InRange(data_->imageRect[currentFrame_])) {
        return Fail("DDSPRITE_ReadFrameData: Failed to read [IMAGE_RECT].");
    }
    rectGiven_[static_cast<size_t>(currentFrame_)] = true;
    SetSpecified(DDSPRITE_BLOCK_IMAGE_RECT);
}

void FrameDataReader::ReadHandlePoint() {
    if (data_->handleType != HANDLE_POINT) {
        return Fail("DDSPRITE_ReadFrameData: [HANDLE_POINT] specified for different handle type.");
    }
    if (Specified(DDSPRITE_BLOCK_HANDLE_POINT)) return Fail("DDSPRITE_ReadFrameData: [HANDLE_POINT] respecified.");
    if (!FrameStarted(DDSPRITE_BLOCK_HANDLE_POINT)) return;
    if (!SCRIPT_ReadPoint(file_, &data_->handlePoint[currentFrame_]) || !InRange(data_->handlePoint[currentFrame_])) {
        return Fail("DDSPRITE_ReadFrameData: Failed to read [HANDLE_POINT].");
    }
    SetSpecified(DDSPRITE_BLOCK_HANDLE_POINT);
}

void FrameDataReader::ReadHitRect() {
    if (data_->collisionType != COLLISION_RECT) {
        return Fail("DDSPRITE_ReadFrameData: [HIT_RECT] specified for different collision type.");
    }
    if (Specified(DDSPRITE_BLOCK_HIT_RECT)) return Fail("DDSPRITE_ReadFrameData: [HIT_RECT] respecified.");
    if (!FrameStarted(DDSPRITE_BLOCK_HIT_RECT)) return;
    if (!SCRIPT_ReadRect(file_, &data_->hitRect[currentFrame_]) || !InRange(data_->hitRect[currentFrame_])) {
        return Fail("DDSPRITE_ReadFrameData: Failed to read [HIT_RECT].");
    }
    SetSpecified(DDSPRITE_BLOCK_HIT_RECT);
}

void FrameDataReader::ReadHotSpot() {
    if (data_->collisionType != COLLISION_HOTSPOT) {
        return Fail("DDSPRITE_ReadFrameData: [HOTSPOT] specified for different collision type.");
    }
    if (Specified(DDSPRITE_BLOCK_HOTSPOT)) return Fail("DDSPRITE_ReadFrameData: [HOTSPOT] respecified.");
    if (!FrameStarted(DDSPRITE_BLOCK_HOTSPOT)) return;
    if (!SCRIPT_ReadPoint(file_, &data_->hotSpot[currentFrame_]) || !InRange(data_->hotSpot[currentFrame_])) {
        return Fail("DDSPRITE_ReadFrameData: Failed to read [HOTSPOT].");
    }
    SetSpecified(DDSPRITE_BLOCK_HOTSPOT);
}

void FrameDataReader::ReadEnd() {
    if (framesRead_ < data_->numFrames) return Fail("DDSPRITE_ReadFrameData: Insufficient frames specified.");
    if (!CloseFrame()) return;
    // Enough groups may still leave a frame out when an index came twice.
    for (int f = 0; f < data_->numFrames; ++f) {
        if (!rectGiven_[static_cast<size_t>(f)]) return FailMissingRect(f);
    }
    ended_ = true;
}

}  // namespace

DDSPRITE_FrameDataType* DDSPRITE_ReadFrameData(const char* fileName) {
    FILE* file = fileName != nullptr ? PLAT_OpenData(fileName, "r") : nullptr;
    if (file == nullptr) {
        DDErrorLog("Failed to open sprite frame definition file");
        DDErrorLog(fileName != nullptr ? fileName : "(null)");
        return nullptr;
    }
    auto* data = new (std::nothrow) DDSPRITE_FrameDataType;
    if (data == nullptr) {
        DDErrorLog("DDSPRITE_ReadFrameData: Failed to allocate frame data");
        std::fclose(file);
        return nullptr;
    }
    FrameDataReader reader(file, data);
    const bool ok = reader.Read();
    std::fclose(file);
    if (!ok) {
        DDErrorLog("Error reading sprite frame definition");
        DDSPRITE_FreeFrameData(data);
        return nullptr;
    }
    return data;
}

void DDSPRITE_FreeFrameData(DDSPRITE_FrameDataType* frameData) {
    if (frameData == nullptr) return;
    delete[] frameData->imageFile;
    delete[] frameData->hitMaskFile;
    delete[] frameData->imageRect;
    delete[] frameData->hitRect;
    delete[] frameData->hotSpot;
    delete[] frameData->handlePoint;
    delete frameData;
}

DDSPRITE_BlockType DDSPRITE_GetBlockMarker(char* line) {
    return static_cast<DDSPRITE_BlockType>(SCRIPT_GetBlockMarker(line, BlockStrings, DDSPRITE_NUM_BLOCK_TYPES));
}

bool DDSPRITE_ReadCollision(FILE* file, DDSPRITE_CollisionType& collision) {
    const int found = FindKeyword(file, CollisionStrings, DDSPRITE_NUM_COLLISION_TYPES);
    if (found < 0) return false;
    collision = static_cast<DDSPRITE_CollisionType>(found);
    return true;
}

bool DDSPRITE_ReadHandle(FILE* file, DDSPRITE_HandleType& handle) {
    const int found = FindKeyword(file, HandleStrings, DDSPRITE_NUM_HANDLE_TYPES);
    if (found < 0) return false;
    handle = static_cast<DDSPRITE_HandleType>(found);
    return true;
}

TSpriteDef::TSpriteDef(DDSPRITE_FrameDataType* data) : frameData(data) {
    // Linked at once, so that DDSPRITE_Cleanup also frees a definition whose
    // construction failed; every operation copes with the missing parts.
    DDSPRITE_LinkSpriteDef(this);
    if (frameData == nullptr) {
        DDErrorLog("SpriteDef: No frame data");
        return;
    }

    image = DDLoadImage(frameData->imageFile);
    if (image == nullptr) {
        DDErrorLog("Couldn't open sprite image bitmap");
        return;
    }
    width = image->width;
    height = image->height;
    if (!CheckFrameRects()) return;

    surface = DDCreateOffscreen(width, height, false);
    if (surface == nullptr) {
        DDFailCheck(DDERR_OUTOFVIDEOMEMORY, "SpriteDef: CreateSurface");
        DDErrorLog("Retrying in system memory");
        surface = DDCreateOffscreen(width, height, true);
        if (surface == nullptr) {
            DDFailCheck(DDERR_OUTOFMEMORY, "SpriteDef: CreateSurface (system memory)");
            return;
        }
    }

    if (frameData->transparentColour != -1) {
        const uint32_t key = DDGDIColorMatch(surface, static_cast<COLORREF>(frameData->transparentColour));
        if (key != 0xFFFFFFFFu) {
            colourKey = static_cast<int>(key);
            surface->SetColorKey(key);
        }
    }

    DDFailCheck(DDCopyBitmap(surface, image, 0, 0, 0, 0), "SpriteDef: CopyBitmap");

    if (frameData->collisionType == COLLISION_PIXEL && !BuildCollisionMask()) return;
    created = true;
}

TSpriteDef::~TSpriteDef() {
    DDSPRITE_UnlinkSpriteDef(this);
    DDReleaseSurface(surface);
    PLAT_FreeImage(image);
    delete[] collisionMask;
}

// Every draw and collision test reads the image and the mask inside a frame's
// image rectangle, so a rectangle reaching outside the image is refused here
// rather than checked on every use.
bool TSpriteDef::CheckFrameRects() const {
    if (frameData->numFrames > 0 && frameData->imageRect == nullptr) {
        DDErrorLog("SpriteDef: No frame rectangles");
        return false;
    }
    for (int f = 0; f < frameData->numFrames; ++f) {
        const RECT& r = frameData->imageRect[f];
        if (r.left < 0 || r.top < 0 || r.right > width || r.bottom > height || r.left > r.right || r.top > r.bottom) {
            DDErrorLogf("SpriteDef: Frame %d rectangle (%d,%d)-(%d,%d) outside the sprite image", f, r.left, r.top,
                        r.right, r.bottom);
            return false;
        }
        // Handle points, hit rectangles and hotspots only offset screen
        // positions; keeping them modest keeps that arithmetic in range.
        bool inRange = true;
        if (frameData->handlePoint != nullptr) inRange = InRange(frameData->handlePoint[f]);
        if (frameData->hotSpot != nullptr) inRange = inRange && InRange(frameData->hotSpot[f]);
        if (frameData->hitRect != nullptr) inRange = inRange && InRange(frameData->hitRect[f]);
        if (!inRange) {
            DDErrorLogf("SpriteDef: Frame %d handle, hit rectangle or hotspot out of range", f);
            return false;
        }
    }
    return true;
}

bool TSpriteDef::BuildCollisionMask() {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    collisionMask = new (std::nothrow) uint8_t[count];
    if (collisionMask == nullptr) {
        DDErrorLog("SpriteDef: Allocate collision mask failed");
        return false;
    }
    if (frameData->hitMaskFile != nullptr) return MaskFromHitMaskFile();
    return MaskFromColourKey();
}

bool TSpriteDef::MaskFromHitMaskFile() {
    PlatImage* mask = DDLoadImage(frameData->hitMaskFile);
    if (mask == nullptr) {
        DDErrorLog("Couldn't open sprite hit mask bitmap");
        return false;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const bool ok =
        mask->width == width && mask->height == height && mask->fileBpp == 1 && mask->indices.size() == count;
    if (!ok) {
        DDErrorLog("Incorrect sprite hit mask format");
    } else {
        // The loader has already put the rows top first and unpacked the bits
        // from the most significant one; a set bit is colour index 1.
        for (size_t i = 0; i < count; ++i) collisionMask[i] = mask->indices[i] != 0 ? 1 : 0;
    }
    PLAT_FreeImage(mask);
    return ok;
}

bool TSpriteDef::MaskFromColourKey() {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (colourKey == -1) {
        std::fill(collisionMask, collisionMask + count, 1);
        return true;
    }
    uint8_t* bits = nullptr;
    int pitch = 0;
    if (DDFailCheck(LockWaiting(surface, &bits, &pitch), "SpriteDef: Lock")) return false;
    const int bytes = surface->Format().BytesPerPixel();
    const uint32_t key = static_cast<uint32_t>(colourKey) & (bytes == 2 ? 0xFFFFu : 0xFFFFFFu);
    for (int row = 0; row < height; ++row) {
        const uint8_t* p = bits + static_cast<size_t>(row) * pitch;
        uint8_t* m = collisionMask + static_cast<size_t>(row) * width;
        for (int col = 0; col < width; ++col, p += bytes) m[col] = ReadSurfacePixel(p, bytes) != key ? 1 : 0;
    }
    surface->Unlock();
    return true;
}

void TSpriteDef::Restore() {
    if (surface == nullptr || !surface->IsLost()) return;
    surface->Restore();
    DDFailCheck(DDCopyBitmap(surface, image, 0, 0, 0, 0), "SpriteDef: CopyBitmap");
}

int TSpriteDef::NumFrames() const { return frameData != nullptr ? frameData->numFrames : 0; }

// A frame outside the definition (a sprite's frame is set freely by its
// owner) draws nothing and touches nothing; nor does an empty frame, such as
// those a file cut short before [SPRITE_END] never described, nor any frame
// of a definition whose construction failed: its numbers were never checked
// against its image, so none of them is used.
bool TSpriteDef::ValidFrame(int frame) const {
    if (!created || frameData == nullptr || frameData->imageRect == nullptr || frame < 0 ||
        frame >= frameData->numFrames)
        return false;
    const RECT& r = frameData->imageRect[frame];
    return r.right > r.left && r.bottom > r.top;
}

void TSpriteDef::SpriteToScreen(int frame, int x, int y, int& screenX, int& screenY) const {
    screenX = x;
    screenY = y;
    if (!ValidFrame(frame)) return;
    const RECT& r = frameData->imageRect[frame];
    switch (frameData->handleType) {
    case HANDLE_CENTRE:
        // Integer division rounds toward zero, as the handle points of
        // the game's odd-sized frames expect.
        screenX = x - (r.right - r.left) / 2;
        screenY = y - (r.bottom - r.top) / 2;
        break;
    case HANDLE_POINT:
        if (frameData->handlePoint != nullptr) {
            screenX = x - frameData->handlePoint[frame].x;
            screenY = y - frameData->handlePoint[frame].y;
        }
        break;
    case HANDLE_TOPLEFT:
    default: break;
    }
}

void TSpriteDef::DrawSprite(DDSurface* target, int frame, int x, int y, bool silhouette, uint32_t silhouetteColour) {
    if (!created || target == nullptr || !ValidFrame(frame)) return;
    RECT src = frameData->imageRect[frame];
    int cx = 0;
    int cy = 0;
    SpriteToScreen(frame, x, y, cx, cy);

    // The clip rectangle is the screen's; a smaller target clips further, as
    // neither the copy nor the silhouette may write outside it.
    const int clipLeft = DDSPRITE_ClipLeft;
    const int clipTop = DDSPRITE_ClipTop;
    const int clipRight = std::min(DDSPRITE_ClipRight, target->Width());
    const int clipBottom = std::min(DDSPRITE_ClipBottom, target->Height());
    if (cx < clipLeft) {
        src.left += clipLeft - cx;
        cx = clipLeft;
    }
    if (cy < clipTop) {
        src.top += clipTop - cy;
        cy = clipTop;
    }
    if (cx + (src.right - src.left) > clipRight) src.right -= cx + (src.right - src.left) - clipRight;
    if (cy + (src.bottom - src.top) > clipBottom) src.bottom -= cy + (src.bottom - src.top) - clipBottom;
    if (src.right <= src.left || src.bottom <= src.top) return;

    const bool transparent = frameData->transparentColour != -1;
    if (transparent && silhouette) {
        DrawSilhouette(target, src, cx, cy, silhouetteColour);
        return;
    }
    HRESULT hr = target->BltFast(cx, cy, surface, src, transparent);
    if (hr == DDERR_SURFACELOST) {
        DDSPRITE_RestoreSurfaces();
        hr = target->BltFast(cx, cy, surface, src, transparent);
    }
    DDFailCheck(hr, "DrawSprite:");
}

void TSpriteDef::DrawSilhouette(DDSurface* target, const RECT& src, int x, int y, uint32_t colour) const {
    // The silhouette is the collision mask's shape: without one there is
    // nothing to draw.
    if (collisionMask == nullptr) return;
    uint8_t* bits = nullptr;
    int pitch = 0;
    if (Failed(LockWaiting(target, &bits, &pitch))) return;
    for (int sy = src.top; sy < src.bottom; ++sy) {
        const uint8_t* m = collisionMask + static_cast<size_t>(sy) * width;
        for (int sx = src.left; sx < src.right; ++sx) {
            if (m[sx] != 0) DDplot(bits, pitch, static_cast<int>(colour), x + sx - src.left, y + sy - src.top);
        }
    }
    target->Unlock();
}

RECT TSpriteDef::Box(int frame, int x, int y) const {
    int cx = 0;
    int cy = 0;
    SpriteToScreen(frame, x, y, cx, cy);
    if (frameData->hitRect != nullptr) {
        const RECT& h = frameData->hitRect[frame];
        return RECT{cx + h.left, cy + h.top, cx + h.right, cy + h.bottom};
    }
    const RECT& r = frameData->imageRect[frame];
    return RECT{cx, cy, cx + (r.right - r.left), cy + (r.bottom - r.top)};
}

// The mask value under a screen pixel inside the frame's box. Only PIXEL
// definitions have a mask, and their box is the image rectangle, so the
// position stays inside the frame's rectangle of the image.
bool TSpriteDef::MaskAt(int frame, const RECT& box, int screenX, int screenY) const {
    if (collisionMask == nullptr) return false;
    const RECT& r = frameData->imageRect[frame];
    const int mx = screenX - box.left + r.left;
    const int my = screenY - box.top + r.top;
    if (mx < r.left || mx >= r.right || my < r.top || my >= r.bottom) return false;
    return collisionMask[static_cast<size_t>(my) * width + mx] != 0;
}

bool TSpriteDef::Collide(int frame, int x, int y, const TSpriteDef* other, int otherFrame, int otherX,
                         int otherY) const {
    if (other == nullptr || !created || !other->created || !ValidFrame(frame) || !other->ValidFrame(otherFrame))
        return false;
    const DDSPRITE_CollisionType own = frameData->collisionType;
    const DDSPRITE_CollisionType theirs = other->frameData->collisionType;
    if (own == COLLISION_NONE || theirs == COLLISION_NONE) return false;

    const RECT b1 = Box(frame, x, y);
    const RECT b2 = other->Box(otherFrame, otherX, otherY);
    // This side's right and bottom edges count as inside.
    if (!(b1.right >= b2.left && b1.left < b2.right && b1.bottom >= b2.top && b1.top < b2.bottom)) return false;

    switch (own) {
    case COLLISION_RECT: return true;
    case COLLISION_PIXEL: {
        if (theirs == COLLISION_HOTSPOT) return false;
        const int left = std::max(b1.left, b2.left);
        const int right = std::min(b1.right, b2.right);
        const int top = std::max(b1.top, b2.top);
        const int bottom = std::min(b1.bottom, b2.bottom);
        for (int sy = top; sy < bottom; ++sy) {
            for (int sx = left; sx < right; ++sx) {
                if (!MaskAt(frame, b1, sx, sy)) continue;
                if (theirs == COLLISION_RECT || other->MaskAt(otherFrame, b2, sx, sy)) return true;
            }
        }
        return false;
    }
    case COLLISION_HOTSPOT: {
        if (theirs == COLLISION_HOTSPOT || frameData->hotSpot == nullptr) return false;
        int cx = 0;
        int cy = 0;
        SpriteToScreen(frame, x, y, cx, cy);
        const int hx = cx + frameData->hotSpot[frame].x;
        const int hy = cy + frameData->hotSpot[frame].y;
        if (hx < b2.left || hx >= b2.right || hy < b2.top || hy >= b2.bottom) return false;
        return theirs == COLLISION_RECT || other->MaskAt(otherFrame, b2, hx, hy);
    }
    case COLLISION_NONE:
    default: return false;
    }
}
