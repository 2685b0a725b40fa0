// The sprite module's own state: the sprite list and the definition list.
// Only the sprite module and its tests include this.
#pragma once

#include "engine/dd_sprites.h"

// Every registered sprite, and every constructed definition, in order.
extern TSprite* SpriteHead;
extern TSprite* SpriteTail;
extern TSpriteDef* SpriteDefHead;
extern TSpriteDef* SpriteDefTail;

// Definition list upkeep, used by TSpriteDef itself.
void DDSPRITE_LinkSpriteDef(TSpriteDef* def);
void DDSPRITE_UnlinkSpriteDef(TSpriteDef* def);
