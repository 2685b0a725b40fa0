// The agent.
#pragma once

bool QOR_AGENT_Initialise();
void QOR_AGENT_CleanUp();
bool QOR_AGENT_LoadPositionFile(const char* fileName);
