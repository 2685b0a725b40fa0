#include "platform/plat_files.h"

#include <SDL.h>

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

FILE* PLAT_OpenData(const char* name, const char* mode) {
    return std::fopen(PLAT_DataPath(name).c_str(), mode);
}

FILE* PLAT_OpenUser(const char* name, const char* mode) {
    return std::fopen(PLAT_UserPath(name).c_str(), mode);
}

bool PLAT_ReplaceUserFile(const char* tempName, const char* finalName) {
    return std::rename(PLAT_UserPath(tempName).c_str(), PLAT_UserPath(finalName).c_str()) == 0;
}

void PLAT_RemoveUserFile(const char* name) { std::remove(PLAT_UserPath(name).c_str()); }
