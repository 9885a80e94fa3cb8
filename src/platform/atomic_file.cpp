#include "platform/atomic_file.h"

#include "platform/file_descriptor.h"
#include "platform/file_path.h"
#include "platform/file_source.h"
#include "platform/temporary_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a new file beside the target, with the default permissions that the
// process's file mode mask gives; -1 when the directory refuses it.
int CreateNamedTemporary(const std::string& target, std::string& temporaryPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = TemporaryNameFor(target);
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Gives a file made with O_TMPFILE a temporary name beside the target.
bool NameUnnamedTemporary(int fd, const std::string& target, std::string& temporaryPath) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = TemporaryNameFor(target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporaryPath.c_str(), AT_SYMLINK_FOLLOW) ==
            0) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

void SyncDirectory(const std::string& target) {
    const int fd = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool WriteTemporary(int fd, std::string_view bytes, const struct stat* old) {
    if (old != nullptr) {
        if (::fchmod(fd, old->st_mode & 07777) != 0) {
            return false;
        }
        // Keeps the owner when the superuser rewrites someone's file; an
        // ordinary user cannot give files away and keeps the file as his.
        if (::geteuid() == 0) {
            [[maybe_unused]] const int ignored = ::fchown(fd, old->st_uid, old->st_gid);
        }
    }
    return WriteAll(fd, bytes) && ::fsync(fd) == 0;
}

// Moves the written temporary over the target, unless the target is no
// longer the file that the new contents were made from.
ReplaceResult PutInPlace(const std::string& temporaryPath, const std::string& target,
                         const UnchangedCheck& unchanged) {
    RunReplaceStageHook(ReplaceStage::Named);
    if (!unchanged()) {
        ::unlink(temporaryPath.c_str());
        return ReplaceResult::Changed;
    }
    if (::rename(temporaryPath.c_str(), target.c_str()) != 0) {
        ::unlink(temporaryPath.c_str());
        return ReplaceResult::Refused;
    }
    SyncDirectory(target);
    return ReplaceResult::Replaced;
}

// Writes into a file without a name, so that a writer killed before the end
// leaves nothing behind; it gets a name only for the moment of the rename.
// None where the file system or a missing /proc allows no such file.
std::optional<ReplaceResult> ReplaceThroughUnnamedFile(const std::string& target,
                                                       std::string_view bytes,
                                                       const struct stat* old,
                                                       const UnchangedCheck& unchanged) {
    FileDescriptor temporary(
        ::open(DirectoryOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (temporary.Get() < 0) {
        return std::nullopt;
    }
    if (!WriteTemporary(temporary.Get(), bytes, old)) {
        return ReplaceResult::Refused;
    }
    RunReplaceStageHook(ReplaceStage::Written);
    std::string temporaryPath;
    if (!NameUnnamedTemporary(temporary.Get(), target, temporaryPath)) {
        return std::nullopt;
    }
    if (!temporary.Close()) {
        ::unlink(temporaryPath.c_str());
        return ReplaceResult::Refused;
    }
    return PutInPlace(temporaryPath, target, unchanged);
}

// A writer killed before the end leaves its temporary file; the next replace
// removes it (RemoveStaleTemporaries).
ReplaceResult ReplaceThroughNamedFile(const std::string& target, std::string_view bytes,
                                      const struct stat* old, const UnchangedCheck& unchanged) {
    std::string temporaryPath;
    FileDescriptor temporary(CreateNamedTemporary(target, temporaryPath));
    if (temporary.Get() < 0) {
        return ReplaceResult::Refused;
    }
    const bool written = WriteTemporary(temporary.Get(), bytes, old);
    if (written) {
        RunReplaceStageHook(ReplaceStage::Written);
    }
    if (!temporary.Close() || !written) {
        ::unlink(temporaryPath.c_str());
        return ReplaceResult::Refused;
    }
    return PutInPlace(temporaryPath, target, unchanged);
}

bool DirectoryWritable(const std::string& target) {
    return ::access(DirectoryOf(target).c_str(), W_OK | X_OK) == 0;
}

// Makes sure that the file has room for `length` bytes before any of its own
// is overwritten, so that a full disk, a quota or a limit on file sizes
// refuses the write while the file is still whole. What the reservation
// added is taken off again when it fails.
bool ReserveRoom(int fd, off_t oldLength, std::size_t length) {
    if (static_cast<off_t>(length) <= oldLength) {
        return true;
    }
    int error = 0;
    do {
        error = ::posix_fallocate(fd, 0, static_cast<off_t>(length));
    } while (error == EINTR);
    if (error != 0) {
        [[maybe_unused]] const int ignored = ::ftruncate(fd, oldLength);
        return false;
    }
    return true;
}

// Overwrites the file's own bytes: for a file that may be written in a
// directory that may not, where no file can be put beside it.
ReplaceResult OverwriteInPlace(const std::string& target, std::string_view bytes,
                               const UnchangedCheck& unchanged) {
    // Without blocking: a file swapped for a pipe since it was looked at
    // would wait for a reader.
    FileDescriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return ReplaceResult::Refused;
    }
    if (!unchanged()) {
        return ReplaceResult::Changed;
    }
    if (!ReserveRoom(file.Get(), info.st_size, bytes.size())) {
        return ReplaceResult::Refused;
    }
    const bool written = WriteAll(file.Get(), bytes) &&
                         ::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) == 0 &&
                         ::fsync(file.Get()) == 0;
    return file.Close() && written ? ReplaceResult::Replaced : ReplaceResult::Refused;
}

} // namespace

FileContents ReadWholeFile(const std::string& path) {
    FileSource file(path);
    if (file.State() != FileState::Read) {
        return {file.State(), {}, {}};
    }
    FileContents contents{FileState::Read, {}, file.Stamp()};
    contents.bytes.reserve(file.Size());
    char chunk[65536];
    for (;;) {
        const long got = file.Read(chunk, sizeof chunk);
        if (got < 0) {
            return {FileState::Unreadable, {}, {}};
        }
        if (got == 0) {
            return contents;
        }
        contents.bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

ReplaceResult ReplaceFileIfUnchanged(const std::string& path, std::string_view bytes,
                                     const UnchangedCheck& unchanged) {
    const std::optional<std::string> target = ReplacementTarget(path);
    if (!target || target->empty() || target->back() == '/') {
        return ReplaceResult::Refused;
    }
    struct stat old {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0 ||
                   ::access(target->c_str(), W_OK) != 0)) {
        return ReplaceResult::Refused;
    }
    if (exists && !DirectoryWritable(*target)) {
        return OverwriteInPlace(*target, bytes, unchanged);
    }
    RemoveStaleTemporaries(*target);
    const struct stat* oldState = exists ? &old : nullptr;
    if (const auto result = ReplaceThroughUnnamedFile(*target, bytes, oldState, unchanged)) {
        return *result;
    }
    return ReplaceThroughNamedFile(*target, bytes, oldState, unchanged);
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    return ReplaceFileIfUnchanged(path, bytes, [] { return true; }) == ReplaceResult::Replaced;
}
