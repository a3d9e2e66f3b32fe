// One data folder, one game: an advisory lock on a file in the data folder, held for the whole
// run. Two games on one folder would each save their own store over the other's and lose
// progress, so the second one is refused at start-up instead of running on quietly.
//
// The lock is flock() on DATA/NAME.lock: the kernel drops it when the process ends, however it
// ends, so a crashed game never leaves a stale lock behind. The file holds the owner's process id
// only as a hint for the message; the lock itself is what counts.
#pragma once

#include <string>

namespace eng {

class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock() { release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Takes the lock on `lockFile`. False, with a message for the player in `error`, when
    /// another process holds it or the file cannot be opened.
    bool acquire(const std::string& lockFile, std::string& error);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace eng
