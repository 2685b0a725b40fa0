// The data and user directories and the mapping of the game's file names onto them.
#include "platform/plat_files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/plat_files_internal.h"
#include "platform/plat_testing.h"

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

void (*g_fileLog)(const char*) = nullptr;

void Note(const char* line, const std::string& path) {
    if (g_fileLog == nullptr) return;
    g_fileLog(line);
    g_fileLog(path.c_str());
}

// A test's damaged disk: reads of a file whose path ends in this name fail
// after so many bytes.
std::string g_failingName;
long g_failAfter = 0;

struct FailingReads {
    FILE* file;
    long left;
};

ssize_t ReadUntilFailing(void* cookie, char* buffer, size_t size) {
    auto* reads = static_cast<FailingReads*>(cookie);
    if (reads->left <= 0) {
        errno = EIO;
        return -1;
    }
    const size_t got = std::fread(buffer, 1, std::min<size_t>(size, static_cast<size_t>(reads->left)), reads->file);
    reads->left -= static_cast<long>(got);
    return static_cast<ssize_t>(got);
}

int CloseFailing(void* cookie) {
    auto* reads = static_cast<FailingReads*>(cookie);
    const int result = std::fclose(reads->file);
    delete reads;
    return result;
}

FILE* MaybeFailing(FILE* file, const std::string& path, const char* mode) {
    if (mode[0] != 'r') return file;  // the file writer's thread comes here too
    const size_t n = g_failingName.size();
    if (n == 0 || path.size() < n || path.compare(path.size() - n, n, g_failingName) != 0) {
        return file;
    }
    auto* reads = new FailingReads{file, g_failAfter};
    FILE* failing = fopencookie(reads, "r", {ReadUntilFailing, nullptr, nullptr, CloseFailing});
    if (failing == nullptr) CloseFailing(reads);
    return failing;
}

// The open(2) flags of a stdio mode, or -1 for a mode we do not use. Never
// O_TRUNC: a file is emptied only once it is known to be a regular one.
int OpenFlags(const char* mode) {
    const bool both = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
    case 'r': return both ? O_RDWR : O_RDONLY;
    case 'w': return (both ? O_RDWR : O_WRONLY) | O_CREAT;
    case 'a': return (both ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default: return -1;
    }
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

FILE* PLAT_OpenPath(const std::string& path, const char* mode, PlatOpenError* error) {
    PlatOpenError unused;
    PlatOpenError& why = error != nullptr ? *error : unused;
    why = PlatOpenError::Failed;
    const int flags = mode != nullptr ? OpenFlags(mode) : -1;
    if (flags < 0) return nullptr;
    const bool reading = mode[0] == 'r';
    // Without waiting: opening a FIFO can wait for a writer (or a reader)
    // forever. Reading a folder fails, and a device can read forever (or
    // wait for input), so reading takes regular files only; writing may also
    // go to a device, which does with the bytes what it does (/dev/null).
    const int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    struct stat info {};
    if (fd < 0) {
        if (errno == ENOENT) why = PlatOpenError::Missing;
        else if (errno == EISDIR) why = PlatOpenError::Folder;
        else if (errno == ENXIO) why = PlatOpenError::NotRegular;  // a FIFO nobody reads
    } else if (fstat(fd, &info) != 0) {
        why = PlatOpenError::Failed;
    } else if (S_ISDIR(info.st_mode)) {
        why = PlatOpenError::Folder;
    } else if (!S_ISREG(info.st_mode) && (reading || !S_ISCHR(info.st_mode))) {
        why = PlatOpenError::NotRegular;
    } else {
        why = PlatOpenError::None;
    }
    if ((why == PlatOpenError::Folder || why == PlatOpenError::NotRegular) && reading) {
        Note("Error: Refused to read a file that is not a regular file.", path);
    }
    if (why != PlatOpenError::None) {
        if (fd >= 0) close(fd);
        return nullptr;
    }
    // A regular file or a device never waits: reads and writes go on as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (mode[0] == 'w' && S_ISREG(info.st_mode) && ftruncate(fd, 0) != 0) {
        close(fd);
        why = PlatOpenError::Failed;
        return nullptr;
    }
    FILE* file = fdopen(fd, mode);
    if (file == nullptr) {
        close(fd);
        why = PlatOpenError::Failed;
        return nullptr;
    }
    return MaybeFailing(file, path, mode);
}

void PLAT_TestFailReads(const char* name, long afterBytes) {
    g_failingName = name != nullptr ? name : "";
    g_failAfter = afterBytes;
}

long long PLAT_FileSize(FILE* file) {
    struct stat info {};
    if (file == nullptr || fstat(fileno(file), &info) != 0) return -1;
    return static_cast<long long>(info.st_size);
}

bool PLAT_ReadWholeFile(const std::string& path, std::string* content, PlatOpenError* error) {
    content->clear();
    FILE* file = PLAT_OpenPath(path, "rb", error);
    if (file == nullptr) return false;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) content->append(chunk, got);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    if (!ok && error != nullptr) *error = PlatOpenError::Failed;
    return ok;
}

std::string PLAT_OpenErrorText(const char* what, const std::string& path, PlatOpenError error) {
    const std::string named = std::string(what) + " " + path;
    switch (error) {
    case PlatOpenError::Folder: return named + " is a folder";
    case PlatOpenError::NotRegular: return named + " is not a regular file";
    case PlatOpenError::Missing: return "cannot open " + named;
    default: return "cannot read " + named;
    }
}

void PLAT_SetFileLog(void (*log)(const char* line)) { g_fileLog = log; }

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

FILE* PLAT_OpenData(const char* name, const char* mode, PlatOpenError* error) {
    return PLAT_OpenPath(PLAT_DataPath(name), mode, error);
}

FILE* PLAT_OpenUser(const char* name, const char* mode, PlatOpenError* error) {
    return PLAT_OpenPath(PLAT_UserPath(name), mode, error);
}

bool PLAT_MakeUserFolder(const char* sub) {
    return MakeFolders(sub != nullptr && sub[0] != '\0' ? PLAT_UserPath(sub) : g_userDir);
}

bool PLAT_ReplaceFile(const std::string& temp, const std::string& path, const std::string& folder, const void* data,
                      size_t size) {
    FILE* file = PLAT_OpenPath(temp, "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(data, 1, size, file) == size;
    // Buffered bytes reach the system only in the flush, and the disk only in
    // the sync: a full disk shows up there, and a crash after the rename
    // cannot leave an empty file behind.
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0) {
        // The rename itself lasts once the folder is synced too.
        const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
        return true;
    }
    std::remove(temp.c_str());
    return false;
}

bool PLAT_WriteUserFile(const char* name, const void* data, size_t size) {
    const std::string temp = std::string(name) + ".tmp";
    return PLAT_ReplaceFile(PLAT_UserPath(temp.c_str()), PLAT_UserPath(name), g_userDir, data, size);
}

bool PLAT_RenameUserFile(const char* from, const char* to) {
    return std::rename(PLAT_UserPath(from).c_str(), PLAT_UserPath(to).c_str()) == 0;
}

bool PLAT_RemoveUserFile(const char* name) { return std::remove(PLAT_UserPath(name).c_str()) == 0 || errno == ENOENT; }
