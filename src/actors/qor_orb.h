// The floating orb.
#pragma once

bool QOR_ORB_Initialise();
void QOR_ORB_CleanUp();
