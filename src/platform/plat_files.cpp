// The data and user directories and the mapping of the game's file names onto them.
#include "platform/plat_files.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace {

std::string g_dataDir = ".";
std::string g_userDir = ".";

std::string Join(const std::string& dir, const char* name) {
    std::string n = name ? name : "";
    for (char& c : n) {
        if (c == '\\') c = '/';
    }
    if (!n.empty() && n[0] == '/') return n;
    if (dir.empty()) return n;
    if (dir.back() == '/') return dir + n;
    return dir + "/" + n;
}

// A folder opens like a file here but every read of it fails, which the
// readers would take for an empty file; it is refused as the open itself.
FILE* OpenFile(const std::string& path, const char* mode) {
    FILE* file = std::fopen(path.c_str(), mode);
    if (file == nullptr) return nullptr;
    struct stat info;
    if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

// mkdir -p: each missing parent in turn; an existing folder is fine.
bool MakeFolders(const std::string& path) {
    if (path.empty()) return false;
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        const std::string part = path.substr(0, i);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void PLAT_SetDataDir(const std::string& dir) { g_dataDir = dir; }
void PLAT_SetUserDir(const std::string& dir) { g_userDir = dir; }
const std::string& PLAT_DataDir() { return g_dataDir; }
const std::string& PLAT_UserDir() { return g_userDir; }

std::string PLAT_DefaultDataDir() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return ".";
    std::string dir = base;
    SDL_free(base);
    // A build keeps the content beside the executable; an installed game keeps
    // it in share/qorvand beside bin.
    struct stat info;
    const std::string installed = dir + "../share/qorvand/";
    if (stat((dir + "gfx").c_str(), &info) != 0 && stat((installed + "gfx").c_str(), &info) == 0) return installed;
    return dir;
}

std::string PLAT_DefaultUserDir() {
    char* pref = SDL_GetPrefPath("", "qorvand");
    if (pref == nullptr) return ".";
    std::string dir = pref;
    SDL_free(pref);
    return dir;
}

std::string PLAT_DataPath(const char* name) { return Join(g_dataDir, name); }
std::string PLAT_UserPath(const char* name) { return Join(g_userDir, name); }

FILE* PLAT_OpenData(const char* name, const char* mode) { return OpenFile(PLAT_DataPath(name), mode); }

FILE* PLAT_OpenUser(const char* name, const char* mode) { return OpenFile(PLAT_UserPath(name), mode); }

bool PLAT_MakeUserFolder(const char* sub) {
    return MakeFolders(sub != nullptr && sub[0] != '\0' ? PLAT_UserPath(sub) : g_userDir);
}

bool PLAT_ReplaceUserFile(const char* tempName, const char* finalName) {
    return std::rename(PLAT_UserPath(tempName).c_str(), PLAT_UserPath(finalName).c_str()) == 0;
}

void PLAT_RemoveUserFile(const char* name) { std::remove(PLAT_UserPath(name).c_str()); }
