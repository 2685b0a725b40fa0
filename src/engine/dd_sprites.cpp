// Placeholder until the sprite module lands.
#include "engine/dd_sprites.h"

void DDSPRITE_RestoreSurfaces() {}
void DDSPRITE_Cleanup() {}
