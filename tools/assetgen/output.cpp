// The asset generator's output directory: writes only changed files, collects previews.
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "assetgen.hpp"

namespace qor::assetgen {

namespace {

bool file_holds(const std::filesystem::path& path, const Bytes& bytes) {
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) != bytes.size() || ec) return false;
    std::ifstream in(path, std::ios::binary);
    Bytes old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

}  // namespace

void Output::write(const std::string& relative, const Bytes& bytes) {
    const std::filesystem::path path = root_ / relative;
    {
        // Groups write into the same folders from parallel threads; make them one at a time.
        std::lock_guard lock(mutex_);
        std::filesystem::create_directories(path.parent_path());
    }
    const bool same = file_holds(path, bytes);
    if (!same) {
        // Write beside the target and rename, so an interrupted run never leaves half a file.
        std::filesystem::path tmp = path;
        tmp += ".tmp";
        {
            std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
            f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!f) throw std::runtime_error("cannot write " + tmp.string());
        }
        std::filesystem::rename(tmp, path);
    }
    std::lock_guard lock(mutex_);
    (same ? unchanged_ : written_) += 1;
    bytes_ += bytes.size();
}

void Output::add_preview(const std::string& group, const std::string& name, const Image& img, Rgb key) {
    if (!previews_wanted_) return;
    std::lock_guard lock(mutex_);
    previews_.push_back({group, name, img, key});
}

std::vector<Output::PreviewEntry> Output::previews() const {
    std::lock_guard lock(mutex_);
    return previews_;
}

std::size_t Output::files_written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

std::size_t Output::files_unchanged() const {
    std::lock_guard lock(mutex_);
    return unchanged_;
}

std::uintmax_t Output::bytes_total() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

}  // namespace qor::assetgen
