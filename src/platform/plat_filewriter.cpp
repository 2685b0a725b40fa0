// The file writer: one thread, woken by a queued file, that writes while the
// frames go on. The game queues a file and forgets it; it waits only where a
// reader needs the file as it was last saved, or at shut-down.
#include "platform/plat_filewriter.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/plat_files.h"
#include "platform/plat_files_internal.h"

namespace {

// A file to write: its paths are made when it is queued, so the thread never
// reads the user folder's setting while the game may change it.
struct TJob {
    std::string temp, path, folder;
    std::vector<unsigned char> bytes;

    TJob() {
        // Room enough up front: a queued file then never allocates.
        for (std::string* s : {&temp, &path, &folder}) s->reserve(512);
        bytes.reserve(PLAT_QUEUED_FILE_MAX_BYTES);
    }
};

class TWriter {
public:
    ~TWriter() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        woken_.notify_all();
        // What was queued is still written before the program ends.
        if (thread_.joinable()) thread_.join();
    }

    bool Queue(const char* name, const void* data, size_t size) {
        if (size > PLAT_QUEUED_FILE_MAX_BYTES) return false;
        const std::string path = PLAT_UserPath(name);
        std::unique_lock<std::mutex> lock(mutex_);
        // Another file waiting goes first; the same file is simply replaced.
        done_.wait(lock, [&] { return !waiting_ || next_.path == path; });
        next_.path = path;
        next_.temp.assign(path).append(".tmp");
        next_.folder = PLAT_UserDir();
        next_.bytes.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
        waiting_ = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        lock.unlock();
        woken_.notify_one();
        return true;
    }

    bool Finish() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return !waiting_ && !writing_; });
        return TakeFailures();
    }

    bool Ok() {
        std::lock_guard<std::mutex> lock(mutex_);
        return TakeFailures();
    }

private:
    bool TakeFailures() {
        const bool ok = failures_ == 0;
        failures_ = 0;
        return ok;
    }

    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            woken_.wait(lock, [&] { return waiting_ || stopping_; });
            if (!waiting_) return;
            std::swap(next_, current_);
            waiting_ = false;
            writing_ = true;
            lock.unlock();
            const bool ok = PLAT_ReplaceFile(current_.temp, current_.path, current_.folder, current_.bytes.data(),
                                             current_.bytes.size());
            lock.lock();
            writing_ = false;
            if (!ok) ++failures_;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable woken_, done_;
    TJob next_, current_;  // the thread owns `current_` while writing
    bool waiting_ = false, writing_ = false, stopping_ = false;
    int failures_ = 0;
    std::thread thread_;
};

TWriter& Writer() {
    static TWriter writer;
    return writer;
}

}  // namespace

bool PLAT_QueueUserFile(const char* name, const void* data, size_t size) { return Writer().Queue(name, data, size); }
bool PLAT_FinishUserFiles() { return Writer().Finish(); }
bool PLAT_QueuedUserFilesOk() { return Writer().Ok(); }
