/*
 * Builds stamps from stat results, passing each through the process-wide filter when one is set,
 * and compares stamps field by field, with times to the nanosecond.
 */
#include "platform/file_stamp.h"

#include <atomic>

namespace {

std::atomic<FileStampFilter> stampFilter{nullptr};

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

FileStamp FileStamp::Of(const struct stat& info) {
    const FileStamp stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    // Pairs with the release store in SetFileStampFilter, so a filter newly set on another thread
    // is seen here.
    const FileStampFilter filter = stampFilter.load(std::memory_order_acquire);
    return filter != nullptr ? filter(stamp) : stamp;
}

void SetFileStampFilter(FileStampFilter filter) {
    stampFilter.store(filter, std::memory_order_release);
}

bool operator==(const FileStamp& a, const FileStamp& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           SameTime(a.modified, b.modified) && SameTime(a.changed, b.changed);
}
