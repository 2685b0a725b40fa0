// Where the game's files live. The game names its files with backslashes
// ("gfx\sys_font.bmp"); content is read from the data directory, and the files
// the game writes (settings, scores, log) live in the user directory.
#pragma once

#include <cstddef>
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

// Why a file did not open: a folder is the one kind of file that is not a
// regular one that callers name on its own.
enum class PlatOpenError { None, Missing, Folder, NotRegular, Failed };

// Every file the game opens goes through here. Anything that is not a regular
// file (a folder, a FIFO, a device) is refused before an open that could wait
// on it or read forever, with a log line and the path as a second one; a
// missing file is logged by its reader, as that is often no trouble at all.
// `error`, when given, says why the file did not open.
FILE* PLAT_OpenPath(const std::string& path, const char* mode, PlatOpenError* error = nullptr);
FILE* PLAT_OpenData(const char* name, const char* mode, PlatOpenError* error = nullptr);
FILE* PLAT_OpenUser(const char* name, const char* mode, PlatOpenError* error = nullptr);
// The size of an open file in bytes, or -1 when the system cannot say.
long long PLAT_FileSize(FILE* file);
// The whole of a file by its path, through PLAT_OpenPath; false when it did
// not open or a read failed.
bool PLAT_ReadWholeFile(const std::string& path, std::string* content, PlatOpenError* error = nullptr);

// Why a file named on the command line did not open, for a message:
// "key script keys.txt is a folder", "cannot open recording game.rec".
std::string PLAT_OpenErrorText(const char* what, const std::string& path, PlatOpenError error);

// Where the platform writes its notes on files: the game's log. Null: nowhere.
void PLAT_SetFileLog(void (*log)(const char* line));

// Makes the user directory, and a folder inside it when `sub` is not empty,
// with every missing parent; true when the folder exists afterwards.
bool PLAT_MakeUserFolder(const char* sub);

// Replaces a user file with `size` bytes so that the old file stays whole
// whatever happens: they are written to "<name>.tmp", flushed and synced to
// the disk, and only then renamed over the file. False (and no temporary file
// left) when any step failed.
bool PLAT_WriteUserFile(const char* name, const void* data, size_t size);

// Moves a user file aside under another name (replacing that one), or removes
// it; true when it is done or there was no such file to remove.
bool PLAT_RenameUserFile(const char* from, const char* to);
bool PLAT_RemoveUserFile(const char* name);
