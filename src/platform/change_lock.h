#pragma once

#include "platform/file_descriptor.h"

#include <chrono>
#include <string>

// Changes of the files in one folder by copies of this program are made one
// at a time: each holds an advisory lock (flock) on the folder from its read
// of the file to its replacement, so that no copy replaces the file with
// contents read before another copy's change. The kernel lets go of the lock
// of a holder that is killed, and no lock file is made. Other programs take
// no such lock; what guards against them is the check that the file is still
// the one read, just before it is replaced (see atomic_file.h).
class ChangeLock final {
public:
    static constexpr std::chrono::milliseconds DefaultPatience{10'000};

    // Waits for the lock of the folder that holds the file at the path (of
    // the file a symbolic link points at), at most `patience` long.
    explicit ChangeLock(const std::string& path,
                        std::chrono::milliseconds patience = DefaultPatience);
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

    // False when another holder kept the lock for the whole wait: the change
    // must not be made. Where the folder cannot be opened or its file system
    // has no such locks, the change goes ahead without one.
    bool MayChange() const { return mayChange_; }

private:
    FileDescriptor folder_;
    bool mayChange_ = true;
};
