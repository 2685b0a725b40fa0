// Sprites, the sprite list and the sprite clock.
#include "engine/dd_sprites.h"

#include <algorithm>
#include <cstdint>

#include "engine/dd_list.h"
#include "engine/dd_sprites_internal.h"

TSprite* SpriteHead = nullptr;
TSprite* SpriteTail = nullptr;
TSpriteDef* SpriteDefHead = nullptr;
TSpriteDef* SpriteDefTail = nullptr;
bool DDSPRITE_Debug = false;

namespace {

// Game time up to which the sprites have been moved.
int SpriteLastUpdateTime = 0;

// DrawAll gives up after this many sprites: a list that long means a broken
// link has turned it into a loop.
constexpr int kMaxDrawnSprites = 100;

}  // namespace

TSprite::TSprite(TSpriteDef* def, int spriteId) : id(spriteId), spriteDef(def) {}

TSprite::~TSprite() { RemoveFromList(SpriteHead, SpriteTail); }

void TSprite::Draw(DDSurface* target) {
    if (!active || spriteDef == nullptr) return;
    spriteDef->DrawSprite(target, frame, x, y, silhouette, silhouetteColour);
}

int TSprite::Collision() const {
    if (!active || spriteDef == nullptr) return 0;
    // Only the other sprites' collision flags count: a sprite that others
    // may not hit can still hit them.
    for (const TSprite* other = SpriteHead; other != nullptr; other = other->next) {
        if (other == this || !other->active || !other->collisionActive) continue;
        if (spriteDef->Collide(frame, x, y, other->spriteDef, other->frame, other->x, other->y)) return other->id;
    }
    return 0;
}

void TSprite::AddToList(TSprite*& head, TSprite*& tail) {
    // A sprite heading another list has no previous link either, so the flag,
    // not the links, says whether it is listed anywhere.
    if (listed) return;
    DDLIST_Append(head, tail, this);
    listed = true;
}

void TSprite::RemoveFromList(TSprite*& head, TSprite*& tail) {
    if (!listed) return;
    DDLIST_Unlink(head, tail, this);
    listed = false;
}

void DDSPRITE_Add(TSprite* sprite) {
    if (sprite != nullptr) sprite->AddToList(SpriteHead, SpriteTail);
}

void DDSPRITE_SetStartTime(int time) { SpriteLastUpdateTime = time; }

int DDSPRITE_GetClock() { return SpriteLastUpdateTime; }

int DDSPRITE_MoveAll(int time) {
    if (time < SpriteLastUpdateTime) return time;
    // A step never exceeds 20 ms: after a slow frame the sprites slow down
    // with the frame rate instead of jumping, and the sprite clock falls
    // behind the game clock until the next DDSPRITE_SetStartTime.
    const int64_t capped = static_cast<int64_t>(SpriteLastUpdateTime) + SpriteMaxTimeStep;
    const int newTime = static_cast<int>(std::min<int64_t>(time, capped));
    const int step = newTime - SpriteLastUpdateTime;
    if (DDSPRITE_Debug) DDErrorLogf("Sprite DeltaTime = %d", step);
    if (step > 0) {
        for (TSprite* s = SpriteHead; s != nullptr; s = s->GetNext()) {
            if (s->GetActive()) s->Move(step);
        }
    }
    SpriteLastUpdateTime = newTime;
    return newTime;
}

void DDSPRITE_DrawAll(DDSurface* target) {
    int count = 0;
    for (TSprite* s = SpriteHead; s != nullptr; s = s->GetNext()) {
        s->Draw(target);
        if (++count > kMaxDrawnSprites) {
            DDErrorLog(" Looping error 2");
            break;
        }
    }
}

void DDSPRITE_RestoreSurfaces() {
    for (TSpriteDef* def = SpriteDefHead; def != nullptr; def = def->GetNext()) def->Restore();
}

void DDSPRITE_Cleanup() {
    // Each destructor unlinks its object, so taking the head until the list
    // is empty visits every one.
    while (SpriteHead != nullptr) delete SpriteHead;
    while (SpriteDefHead != nullptr) delete SpriteDefHead;
}

void DDSPRITE_LinkSpriteDef(TSpriteDef* def) { DDLIST_Append(SpriteDefHead, SpriteDefTail, def); }

void DDSPRITE_UnlinkSpriteDef(TSpriteDef* def) { DDLIST_Unlink(SpriteDefHead, SpriteDefTail, def); }
