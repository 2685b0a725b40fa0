// Sprite definitions and animated sprites.
#pragma once

void DDSPRITE_RestoreSurfaces();
void DDSPRITE_Cleanup();
