// The robots and their zaps.
#pragma once

bool QOR_ROBOTS_Initialise();
void QOR_ROBOTS_CleanUp();
