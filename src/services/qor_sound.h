// Sound effects and music.
#pragma once

void QOR_SOUND_Initialise();
void QOR_SOUND_Cleanup();
