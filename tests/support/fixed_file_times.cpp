/*
 * Installs a stamp filter through SetFileStampFilter for one FixedFileTimes object's lifetime,
 * giving each stamp the stored time as both modified and changed time and, when hiding, a zero
 * device and inode. The time and flag live at file scope, so a second object replaces the first's.
 */
#include "support/fixed_file_times.h"

#include "platform/file_stamp.h"

namespace {

struct timespec fixedTime {};
bool fileHidden = false;

FileStamp WithFixedTimes(const FileStamp& stamp) {
    FileStamp fixed = stamp;
    fixed.modified = fixedTime;
    fixed.changed = fixedTime;
    if (fileHidden) {
        fixed.device = 0;
        fixed.inode = 0;
    }
    return fixed;
}

} // namespace

FixedFileTimes::FixedFileTimes(const struct timespec& time, bool hideFile) {
    fixedTime = time;
    fileHidden = hideFile;
    SetFileStampFilter(WithFixedTimes);
}

FixedFileTimes::~FixedFileTimes() {
    SetFileStampFilter(nullptr);
}

struct timespec SecondsAgo(int seconds, long nanoseconds) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return {now.tv_sec - seconds, nanoseconds};
}

struct timespec WholeSecondNow() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Rounds half up: 12.5 s gives 13 s, and 12.4999 s gives 12 s.
    return {now.tv_sec + (now.tv_nsec >= 500'000'000 ? 1 : 0), 0};
}
