// The pocket computer.
#pragma once

bool QOR_PALMCOMP_Initialise();
void QOR_PALMCOMP_CleanUp();
