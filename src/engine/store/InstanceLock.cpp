/*
 * Takes an exclusive flock without waiting and keeps its descriptor in one process-wide slot, -1
 * when none; closing the descriptor drops the lock.
 */
#include "engine/store/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {
int& LockFd() {
    static int fd = -1;
    return fd;
}
}  // namespace

InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& dir, std::string* detail) {
    // A flock belongs to the open file, not the process: with the old descriptor still open,
    // locking the same folder again would answer HeldByOther.
    Release();
    const std::filesystem::path file = dir / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (detail) *detail = std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldByOther;
        if (detail) *detail = std::strerror(err);
        return Result::Unavailable;
    }
    LockFd() = fd;
    return Result::Acquired;
}

void InstanceLock::Release() {
    if (LockFd() < 0) return;
    ::close(LockFd());
    LockFd() = -1;
}

}  // namespace engine
