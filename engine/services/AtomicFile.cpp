/*
 * Replaces a file's contents by writing a temp file beside it, syncing that, renaming it over the
 * target and syncing the folder. The hook is asked before each step and may stop the write, which
 * leaves the files as they are at that point. System errors go through one lambda that builds the
 * message and removes the temp file.
 */
#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    // One write may take only part of the bytes, so the loop drops what was taken and goes on; a
    // call interrupted by a signal is tried again.
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(wrote));
    }
    return true;
}

int failWrite_ = 0;

}  // namespace

void FailAtomicWritesWith(int error) { failWrite_ = error; }

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         const WriteStepHook& hook) {
    namespace fs = std::filesystem;
    const std::string temp = path + ".tmp";
    auto stopped = [&](WriteStep step) {
        if (!hook || hook(step)) return false;
        error = path + ": write stopped";
        return true;
    };
    // A real failure (a full disk, a read-only folder) leaves no partial file behind; a stop
    // stands for a killed process, which cannot clean up.
    bool tempMade = false;
    auto failed = [&](const char* what, const std::string& where) {
        // The message is built before unlink, which may itself change errno.
        error = where + ": " + what + ": " + std::strerror(errno);
        if (tempMade) ::unlink(temp.c_str());
        return false;
    };

    if (stopped(WriteStep::CreateTemp)) return false;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed("cannot create", temp);
    tempMade = true;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    if (stopped(WriteStep::WriteData)) {
        WriteAll(fd, bytes.substr(0, bytes.size() / 2));
        return false;
    }
    // The single = assigns: a non-zero failWrite_ makes the condition true after the real write
    // succeeded, and leaves its code in errno for the message.
    if (!WriteAll(fd, bytes) || (failWrite_ && (errno = failWrite_))) return failed("cannot write", temp);
    if (stopped(WriteStep::SyncFile)) return false;
    if (::fsync(fd) != 0) return failed("cannot sync", temp);
    if (stopped(WriteStep::Rename)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) return failed("cannot rename over", path);
    if (stopped(WriteStep::SyncFolder)) return false;
    // The rename is durable only once the folder is synced.
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as "save.json" has no parent path, so the current folder is synced. A
    // failure from here on returns false although path already holds the new bytes.
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return failed("cannot open folder", folder);
    const int synced = ::fsync(dir);
    ::close(dir);
    if (synced != 0) return failed("cannot sync folder", folder);
    return true;
}

}  // namespace engine
