// Placeholder until the sound module lands.
#include "services/qor_sound.h"

void QOR_SOUND_Initialise() {}
void QOR_SOUND_Cleanup() {}
