/*
 * Locks the folder of a file with an exclusive flock on a descriptor of that folder, held for the
 * object's life, and retries while another holder has it. At least one try is made, even with zero
 * patience. Naps between tries double from 0.2 ms up to 20 ms, and only a lock still busy at the
 * deadline clears mayChange_.
 */
#include "platform/change_lock.h"

#include "platform/file_path.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <thread>

namespace {

int OpenFolderOf(const std::string& path) {
    // A link is replaced at its target, so the target's folder is locked; an unresolvable link
    // falls back to the link's own folder.
    const std::optional<std::string> target = ReplacementTarget(path);
    const std::string folder = DirectoryOf(target ? *target : path);
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

enum class Attempt { Locked, Busy, Unsupported };

Attempt TryLock(int fd) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return Attempt::Locked;
        }
        if (errno == EWOULDBLOCK) {
            return Attempt::Busy;
        }
        if (errno != EINTR) {
            return Attempt::Unsupported;
        }
    }
}

} // namespace

ChangeLock::ChangeLock(const std::string& path, std::chrono::milliseconds patience)
    : folder_(OpenFolderOf(path)) {
    if (folder_.Get() < 0) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + patience;
    // Short naps first: a holder's change usually takes a few milliseconds.
    std::chrono::microseconds nap{200};
    for (;;) {
        const Attempt attempt = TryLock(folder_.Get());
        if (attempt != Attempt::Busy) {
            return;
        }
        if (Clock::now() >= deadline) {
            mayChange_ = false;
            return;
        }
        std::this_thread::sleep_for(nap);
        nap = std::min(nap * 2, std::chrono::microseconds{20'000});
    }
}
