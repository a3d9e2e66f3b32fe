/*
 * Keeps a data folder to one process by holding an exclusive flock() on a file in it. acquire()
 * asks for the lock without waiting, and once it has it, writes its process id there for a refused
 * process to put in its message. The open descriptor in fd_ carries the lock until release().
 */
#include "engine/data/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace eng {

bool DataFolderLock::acquire(const std::string& lockFile, std::string& error) {
    // flock() treats a second open of the same file as another owner, so a lock still held here
    // would make this call refuse itself.
    release();
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + lockFile + " (" + std::strerror(errno) + ")";
        return false;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, because pread() and close() can overwrite the errno that picks the message
        // below.
        int why = errno;
        // The owner's process id, when it wrote one, makes the message easier to act on.
        char buf[32] = {};
        ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        ::close(fd);
        std::string owner;
        if (n > 0) {
            buf[n] = 0;
            long pid = std::strtol(buf, nullptr, 10);
            if (pid > 0) owner = " (process " + std::to_string(pid) + ")";
        }
        auto slash = lockFile.rfind('/');
        std::string folder = slash == std::string::npos ? "." : lockFile.substr(0, slash);
        if (why == EWOULDBLOCK)
            error = "another copy of the game" + owner + " is already using the data folder " + folder +
                    "; close it first, or give this one its own folder with --data-dir";
        else
            error = "cannot lock " + lockFile + " (" + std::strerror(why) + ")";
        return false;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    // Written after the lock is won, so a refused process leaves the owner's id alone.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    fd_ = fd;
    path_ = lockFile;
    return true;
}

void DataFolderLock::release() {
    if (fd_ < 0) return;
    // The file stays: removing it while another process waits on it would let two hold "the" lock.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace eng
