/*
 * Wraps fsync and rename so that each step is announced to a process-wide observer before it runs.
 * Replace chains the steps and stops at a failed file flush or rename; failures come back as error
 * codes.
 */
#include "engine/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <utility>

namespace engine {
namespace fs = std::filesystem;
namespace {

std::mutex& ObserverMutex() {
    static std::mutex m;
    return m;
}

DurableFile::Observer& ObserverSlot() {
    static DurableFile::Observer o;
    return o;
}

void Notify(std::string_view step, const fs::path& path) {
    // The observer is copied under the lock and called after its release, so it may call
    // SetObserver itself without deadlock.
    DurableFile::Observer o;
    {
        std::lock_guard lock(ObserverMutex());
        o = ObserverSlot();
    }
    if (o) {
        o(step, path);
    }
}

std::error_code SyncPath(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return {errno, std::generic_category()};
    }
    std::error_code ec;
    if (::fsync(fd) != 0) {
        ec = {errno, std::generic_category()};
    }
    ::close(fd);
    return ec;
}

}  // namespace

std::error_code DurableFile::Sync(const fs::path& file) {
    Notify("sync", file);
    return SyncPath(file, O_RDONLY);
}

std::error_code DurableFile::SyncFolder(const fs::path& folder) {
    Notify("sync folder", folder);
    // A bare name such as "save.dat" has an empty parent path, which here means the current
    // folder.
    return SyncPath(folder.empty() ? fs::path(".") : folder, O_RDONLY | O_DIRECTORY);
}

std::error_code DurableFile::Replace(const fs::path& source, const fs::path& destination) {
    if (std::error_code ec = Sync(source)) {
        return ec;
    }
    Notify("rename", destination);
    std::error_code ec;
    // A rename cannot cross file systems, so source and destination must share one.
    fs::rename(source, destination, ec);
    if (ec) {
        return ec;
    }
    // The file is in place either way; a folder that cannot be flushed only
    // leaves the rename to the system's own write-back.
    SyncFolder(destination.parent_path());
    return {};
}

DurableFile::Observer DurableFile::SetObserver(Observer observer) {
    std::lock_guard lock(ObserverMutex());
    return std::exchange(ObserverSlot(), std::move(observer));
}

}  // namespace engine
