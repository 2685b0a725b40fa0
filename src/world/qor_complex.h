// The complex: rooms arranged into a grid with elevator shafts.
#pragma once

bool QOR_COMPLEX_Initialise();
void QOR_COMPLEX_CleanUp();
bool QOR_COMPLEX_Read(const char* fileName);
