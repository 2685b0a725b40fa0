// Compiled as part of the engine layer, this must fail: the engine lies below
// the world and cannot see its headers.
#include "engine/dd.h"
#include "world/qor_rooms.h"

int LayerProbeWrongWay() { return QOR_ROOMS_Initialise() ? 1 : 0; }
