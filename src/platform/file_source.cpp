#include "platform/file_source.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Without blocking, so that a pipe or a device put in the file's place is
// only looked at, never waited on; what was opened decides.
FileSource::FileSource(const std::string& path)
    : file_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    if (file_.Get() < 0) {
        // A socket or a device without its driver opens as no file at all.
        const bool missing = errno == ENOENT || errno == ENOTDIR || errno == EISDIR ||
                             errno == ENXIO || errno == ENODEV;
        state_ = missing ? FileState::Missing : FileState::Unreadable;
        return;
    }
    struct stat info {};
    if (::fstat(file_.Get(), &info) != 0) {
        state_ = FileState::Unreadable;
    } else if (S_ISREG(info.st_mode)) {
        state_ = FileState::Read;
        stamp_ = FileStamp::Of(info);
    }
}

long FileSource::Read(char* buffer, std::size_t size) {
    if (state_ == FileState::Missing) {
        return 0;
    }
    if (state_ == FileState::Unreadable) {
        return -1;
    }
    for (;;) {
        const ssize_t got = ::read(file_.Get(), buffer, size);
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}
