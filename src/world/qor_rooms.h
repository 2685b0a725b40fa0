// The rooms of the complex.
#pragma once

bool QOR_ROOMS_Initialise();
void QOR_ROOMS_CleanUp();
