#include "platform/profile_cache.h"

#include <cerrno>
#include <ctime>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace {

// Longer than a tick of the kernel's clock, which stamps file times and may
// lag the clock that times a read by up to one tick.
constexpr long long KernelTickNanoseconds = 20'000'000;
constexpr long long SecondNanoseconds = 1'000'000'000;

struct KeptProfile {
    std::string path;
    FileStamp stamp;
    bool settled = false;
    std::shared_ptr<const IniDocument> document;
};

std::mutex keptMutex;
std::optional<KeptProfile> kept;

long long Nanoseconds(const struct timespec& time) {
    return static_cast<long long>(time.tv_sec) * SecondNanoseconds + time.tv_nsec;
}

struct timespec Now() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// The coarsest tick of the file system's clock that this time can have come
// from. A file system keeps times to its own tick, rounded down: whole
// seconds (ext4 with small inodes, many network shares), two seconds (FAT),
// hundredths (exFAT), tenths of microseconds (NTFS) or nanoseconds. So the
// time itself tells how coarse it may be: two seconds for an even whole
// second, one for an odd one, else the largest power of ten that divides its
// nanoseconds. A finer time that ends in round digits by chance costs a few
// more reads, never a stale one.
long long TickOf(const struct timespec& time) {
    if (time.tv_nsec == 0) {
        return time.tv_sec % 2 == 0 ? 2 * SecondNanoseconds : SecondNanoseconds;
    }
    long long tick = 1;
    while (time.tv_nsec % (tick * 10) == 0) {
        tick *= 10;
    }
    return tick;
}

// The file's state and stamp as a stat of its path gives them.
FileState StatPath(const std::string& path, FileStamp& stamp) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return missing ? FileState::Missing : FileState::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        return FileState::Missing;
    }
    stamp = FileStamp::Of(info);
    return FileState::Read;
}

std::shared_ptr<const IniDocument> KeptDocument(const std::string& path, const FileStamp& stamp) {
    const std::lock_guard lock(keptMutex);
    if (kept && kept->settled && kept->path == path && kept->stamp == stamp) {
        return kept->document;
    }
    return nullptr;
}

} // namespace

// A change made after the read starts takes a time from the file system's
// clock no earlier than the start less one kernel tick, rounded down to the
// file system's tick; it bears the same time as the last change only while
// that rounding can bring it back to it. A time well after the read means
// that the clock was set back since: the next change bears an earlier time.
bool ChangeIsSettled(const struct timespec& changed, const struct timespec& readStart) {
    const long long change = Nanoseconds(changed);
    const long long start = Nanoseconds(readStart);
    const long long margin = TickOf(changed) + KernelTickNanoseconds;
    return change + margin <= start || change > start + margin;
}

ParsedProfile ReadProfile(const std::string& path) {
    FileStamp stamp;
    const FileState state = StatPath(path, stamp);
    if (state != FileState::Read) {
        ForgetProfile(path);
        return {state, nullptr, {}, true};
    }
    if (auto document = KeptDocument(path, stamp)) {
        return {FileState::Read, std::move(document), stamp, true};
    }
    const struct timespec readStart = Now();
    FileContents contents = ReadWholeFile(path);
    if (contents.state != FileState::Read) {
        ForgetProfile(path);
        return {contents.state, nullptr, {}, true};
    }
    auto document =
        std::make_shared<const IniDocument>(IniDocument::Parse(std::move(contents.bytes)));
    const bool settled = ChangeIsSettled(contents.stamp.changed, readStart);
    const std::lock_guard lock(keptMutex);
    kept = KeptProfile{path, contents.stamp, settled, document};
    return {FileState::Read, std::move(document), contents.stamp, settled};
}

bool StillAsRead(const std::string& path, const ParsedProfile& read) {
    FileStamp stamp;
    const FileState state = StatPath(path, stamp);
    if (state != read.state) {
        return false;
    }
    if (state != FileState::Read) {
        return true;
    }
    if (!(stamp == read.stamp)) {
        return false;
    }
    if (read.settled) {
        return true;
    }
    const FileContents now = ReadWholeFile(path);
    return now.state == FileState::Read && now.bytes == read.document->Serialize();
}

void ForgetProfile(const std::string& path) {
    const std::lock_guard lock(keptMutex);
    if (kept && kept->path == path) {
        kept.reset();
    }
}
