// Sprite definitions and animated sprites.
//
// A sprite definition (TSpriteDef) is the shared, read-only part of a sprite:
// one image holding every frame, each frame's rectangle in it, where a frame's
// handle lies, how it collides and which colour is transparent. It is built
// from the frame data of a sprite definition file. A sprite (TSprite) is one
// moving object on screen showing a frame of a definition; every sprite lives
// in one list that is moved on a shared sprite clock, drawn and tested for
// contact in registration order.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/dd.h"
#include "engine/dd_enum.h"
#include "engine/dd_list.h"

// How a definition collides. Values follow CollisionStrings.
enum DDSPRITE_CollisionType : int {
    COLLISION_NONE = 0,
    COLLISION_RECT = 1,
    COLLISION_PIXEL = 2,
    COLLISION_HOTSPOT = 3,
};

// Where a frame's handle (the sprite's position) lies. Values follow HandleStrings.
enum DDSPRITE_HandleType : int {
    HANDLE_TOPLEFT = 0,
    HANDLE_CENTRE = 1,
    HANDLE_POINT = 2,
};

// The markers of a sprite definition file. Values follow BlockStrings; 0 is
// "no marker" and the end marker is last.
enum DDSPRITE_BlockType : int {
    DDSPRITE_BLOCK_NONE = 0,
    DDSPRITE_BLOCK_SPRITE_IMAGE,
    DDSPRITE_BLOCK_SPRITE_HIT_MASK,
    DDSPRITE_BLOCK_SPRITE_FRAMES,
    DDSPRITE_BLOCK_HIT_TYPE,
    DDSPRITE_BLOCK_HANDLE,
    DDSPRITE_BLOCK_TRANSPARENT,
    DDSPRITE_BLOCK_FRAME,
    DDSPRITE_BLOCK_IMAGE_RECT,
    DDSPRITE_BLOCK_HANDLE_POINT,
    DDSPRITE_BLOCK_HIT_RECT,
    DDSPRITE_BLOCK_HOTSPOT,
    DDSPRITE_BLOCK_SPRITE_END,
};

constexpr int DDSPRITE_NUM_COLLISION_TYPES = 4;
constexpr int DDSPRITE_NUM_HANDLE_TYPES = 3;
constexpr int DDSPRITE_NUM_BLOCK_TYPES = 13;

// Step to the next value, without wrapping past the last one.
DDENUM_INCREMENT(DDSPRITE_CollisionType)
DDENUM_INCREMENT(DDSPRITE_HandleType)
DDENUM_INCREMENT(DDSPRITE_BlockType)

// A sprite definition file once read. The arrays hold one entry per frame;
// the hit rectangles only for RECT collision, the hotspots only for HOTSPOT
// collision and the handle points only for POINT handles (null otherwise).
// Rectangles and points are relative to the image (image rectangles) or to
// the frame's top-left corner (the others). Freed with DDSPRITE_FreeFrameData.
struct DDSPRITE_FrameDataType {
    char* imageFile = nullptr;
    char* hitMaskFile = nullptr;
    int numFrames = 0;
    RECT* imageRect = nullptr;
    DDSPRITE_CollisionType collisionType = COLLISION_NONE;
    int transparentColour = -1;  // GDI colour, -1: none
    RECT* hitRect = nullptr;
    POINT* hotSpot = nullptr;
    DDSPRITE_HandleType handleType = HANDLE_TOPLEFT;
    POINT* handlePoint = nullptr;
};

// The most frames a definition file may declare; the game's largest has 144.
constexpr int DDSPRITE_MAX_FRAMES = 4096;

DDSPRITE_FrameDataType* DDSPRITE_ReadFrameData(const char* fileName);
void DDSPRITE_FreeFrameData(DDSPRITE_FrameDataType* frameData);
DDSPRITE_BlockType DDSPRITE_GetBlockMarker(char* line);
bool DDSPRITE_ReadCollision(FILE* file, DDSPRITE_CollisionType& collision);
bool DDSPRITE_ReadHandle(FILE* file, DDSPRITE_HandleType& handle);

class TSpriteDef {
public:
    explicit TSpriteDef(DDSPRITE_FrameDataType* frameData);
    ~TSpriteDef();
    TSpriteDef(const TSpriteDef&) = delete;
    TSpriteDef& operator=(const TSpriteDef&) = delete;

    bool Created() const { return created; }
    void Restore();
    int NumFrames() const;
    // The screen position of the frame's top-left corner when the sprite's
    // handle stands at (x, y).
    void SpriteToScreen(int frame, int x, int y, int& screenX, int& screenY) const;
    void DrawSprite(DDSurface* target, int frame, int x, int y, bool silhouette, uint32_t silhouetteColour);
    bool Collide(int frame, int x, int y, const TSpriteDef* other, int otherFrame, int otherX, int otherY) const;
    TSpriteDef* GetNext() const { return next; }

    int Width() const { return width; }
    int Height() const { return height; }
    DDSurface* Surface() const { return surface; }
    // 1 where the image is solid, row by row; null unless PIXEL collision.
    const uint8_t* CollisionMask() const { return collisionMask; }
    int ColourKey() const { return colourKey; }
    const DDSPRITE_FrameDataType* FrameData() const { return frameData; }

private:
    bool ValidFrame(int frame) const;
    // The frame's collision box on screen: the hit rectangle when there is
    // one, else the image rectangle.
    RECT Box(int frame, int x, int y) const;
    bool MaskAt(int frame, const RECT& box, int screenX, int screenY) const;
    bool CheckFrameRects() const;
    bool BuildCollisionMask();
    bool MaskFromHitMaskFile();
    bool MaskFromColourKey();
    void DrawSilhouette(DDSurface* target, const RECT& src, int x, int y, uint32_t colour) const;

    bool created = false;
    int width = 0;
    int height = 0;
    PlatImage* image = nullptr;
    DDSurface* surface = nullptr;
    uint8_t* collisionMask = nullptr;
    DDSPRITE_FrameDataType* frameData = nullptr;
    int colourKey = -1;
    TSpriteDef* previous = nullptr;
    TSpriteDef* next = nullptr;

    DDLIST_FRIENDS;
};

// What a sprite shows and how it collides at a moment: saved and put back
// when a planner runs the game ahead and then returns to the present.
struct TSpriteState {
    int x = 0;
    int y = 0;
    int frame = 0;
    bool active = false;
    bool collisionActive = true;
    bool silhouette = false;
    uint32_t silhouetteColour = 0;
};

class TSprite {
public:
    TSprite(TSpriteDef* spriteDef, int id);
    // Unlinks the sprite from the sprite list.
    virtual ~TSprite();
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    virtual void Draw(DDSurface* target);
    virtual void Move(int elapsed) = 0;

    void GetPosition(int& outX, int& outY) const {
        outX = x;
        outY = y;
    }
    void SetPosition(int newX, int newY) {
        x = newX;
        y = newY;
    }
    bool GetActive() const { return active; }
    void SetActive(bool value) { active = value; }
    int GetFrame() const { return frame; }
    void SetFrame(int value) { frame = value; }
    void SetDrawMode(bool silhouetteOn, uint32_t colour) {
        silhouette = silhouetteOn;
        silhouetteColour = colour;
    }
    void SetCollisionActive(bool value) { collisionActive = value; }
    bool GetCollisionActive() const { return collisionActive; }
    int GetId() const { return id; }
    TSpriteDef* GetSpriteDef() const { return spriteDef; }
    // The id of the first sprite in the list that this one touches, 0 for none.
    int Collision() const;
    TSpriteState GetState() const { return {x, y, frame, active, collisionActive, silhouette, silhouetteColour}; }
    void SetState(const TSpriteState& s) {
        x = s.x;
        y = s.y;
        frame = s.frame;
        active = s.active;
        collisionActive = s.collisionActive;
        silhouette = s.silhouette;
        silhouetteColour = s.silhouetteColour;
    }

    void AddToList(TSprite*& head, TSprite*& tail);
    void RemoveFromList(TSprite*& head, TSprite*& tail);
    TSprite* GetNext() const { return next; }

protected:
    int x = 0;
    int y = 0;
    int frame = 0;
    bool active = false;
    bool collisionActive = true;
    bool silhouette = false;
    uint32_t silhouetteColour = 0;
    int id;
    TSpriteDef* spriteDef;

private:
    TSprite* next = nullptr;
    TSprite* previous = nullptr;
    bool listed = false;

    DDLIST_FRIENDS;
};

// The sprite clip rectangle, right and bottom just outside.
constexpr int DDSPRITE_ClipLeft = 0;
constexpr int DDSPRITE_ClipTop = 0;
constexpr int DDSPRITE_ClipRight = 640;
constexpr int DDSPRITE_ClipBottom = 480;

// The sprite clock.
constexpr int SpriteMaxTimeStep = 20;
extern bool DDSPRITE_Debug;

void DDSPRITE_Add(TSprite* sprite);
void DDSPRITE_SetStartTime(int time);
// The sprite clock: the game time the sprites were last moved to.
int DDSPRITE_GetClock();
int DDSPRITE_MoveAll(int time);
void DDSPRITE_DrawAll(DDSurface* target);
void DDSPRITE_RestoreSurfaces();
void DDSPRITE_Cleanup();
