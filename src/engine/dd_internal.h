// The display module's own state: the two work areas of the additive blend.
// Only the engine's pixel code and its tests include this.
#pragma once

#include "engine/dd.h"

// The blend reads the target into one area, adds the source and writes it
// back from the other; rectangles larger than the areas are not blended.
extern DDSurface* pDDSBlendSrc;
extern DDSurface* pDDSBlendDest;
extern int BlendMaxWidth;
extern int BlendMaxHeight;
