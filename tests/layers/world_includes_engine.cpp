// Compiled as part of the world layer, this must build: every layer sees the
// layers below it.
#include "engine/dd.h"
#include "world/qor_rooms.h"

int LayerProbeRightWay() { return QOR_ROOMS_Initialise() ? 1 : 0; }
