// Where the game's files live. The game names its files with backslashes
// ("gfx\sys_font.bmp"); content is read from the data directory, and the files
// the game writes (settings, scores, log) live in the user directory.
#pragma once

#include <cstdio>
#include <string>

void PLAT_SetDataDir(const std::string& dir);
void PLAT_SetUserDir(const std::string& dir);
const std::string& PLAT_DataDir();
const std::string& PLAT_UserDir();

// Defaults: the executable's folder (or, for an installed game, share/qorvand
// beside its bin folder), and the per-user folder for this game.
std::string PLAT_DefaultDataDir();
std::string PLAT_DefaultUserDir();

// Backslashes become '/', and a relative name is taken inside the directory.
std::string PLAT_DataPath(const char* name);
std::string PLAT_UserPath(const char* name);

FILE* PLAT_OpenData(const char* name, const char* mode);
FILE* PLAT_OpenUser(const char* name, const char* mode);

// Makes the user directory, and a folder inside it when `sub` is not empty,
// with every missing parent; true when the folder exists afterwards.
bool PLAT_MakeUserFolder(const char* sub);

// Atomically replaces a user file with a fully written temporary one.
bool PLAT_ReplaceUserFile(const char* tempName, const char* finalName);
void PLAT_RemoveUserFile(const char* name);
