// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place.
#include "actors/qor_agent.h"

bool QOR_AGENT_Initialise() { return true; }
void QOR_AGENT_CleanUp() {}
bool QOR_AGENT_LoadPositionFile(const char*) { return true; }
