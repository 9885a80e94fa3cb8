// Changes of one file by several writers at once: copies of this program
// wait for each other, and a file that another program replaced while a
// change was being made keeps that program's version and gains the change.
#include "platform/change_lock.h"
#include "platform/ini_document.h"
#include "platform/profile.h"
#include "platform/temporary_files.h"
#include "support/fixed_file_times.h"
#include "support/temp_dir.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Runs `work` in a child process; its exit status.
pid_t StartChild(const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(work() ? 0 : 1);
    }
    return child;
}

// Holds child processes back until the parent fires: each child waits in
// Wait() until the parent's Fire() lets go of the pipe's ends.
class StartingGun final {
public:
    StartingGun() {
        if (::pipe(ends_) != 0) {
            ends_[0] = ends_[1] = -1;
        }
    }
    bool Loaded() const { return ends_[0] >= 0; }
    // In a child: returns once the parent has fired.
    void Wait() {
        ::close(ends_[1]);
        char go = 0;
        [[maybe_unused]] const ssize_t ignored = ::read(ends_[0], &go, 1);
    }
    // In the parent, once every child is started.
    void Fire() {
        ::close(ends_[0]);
        ::close(ends_[1]);
    }

private:
    int ends_[2];
};

bool EndedWell(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Write(const std::string& file, const std::string& section, const std::string& key,
           const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file);
}

// What another program does: a new file renamed over the old one.
void ReplaceByRename(const std::string& file, const std::string& bytes) {
    const std::string other = file + ".other";
    WriteFile(other, bytes);
    std::rename(other.c_str(), file.c_str());
}

// A records file of a few hundred earlier saves, so that every change takes
// long enough for the writers to meet.
std::string EarlierSaves(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        bytes += "[1/1/2025 10:00:" + std::to_string(i) + "]\r\nEngine=words*www.example*" +
                 std::to_string(i) + "*http://example/" + std::string(200, 'x') + "\r\n";
    }
    return bytes;
}

TEST(ConcurrentChanges, ProcessesChangingOneFileAtOnceKeepEveryChange) {
    constexpr int Writers = 6;
    constexpr int ChangesEach = 15;
    TempDir dir;
    const std::string file = dir.File("records.dat");
    WriteFile(file, EarlierSaves(3000));
    StartingGun gun;
    ASSERT_TRUE(gun.Loaded());
    std::vector<pid_t> children;
    for (int writer = 0; writer < Writers; ++writer) {
        children.push_back(StartChild([&, writer] {
            gun.Wait();
            bool all = true;
            for (int change = 0; change < ChangesEach; ++change) {
                all = Write(file, "writer " + std::to_string(writer),
                            "change " + std::to_string(change), "made") &&
                      all;
            }
            return all;
        }));
    }
    gun.Fire(); // every writer starts at once
    for (const pid_t child : children) {
        EXPECT_TRUE(EndedWell(child));
    }
    const IniDocument result = IniDocument::Parse(ReadFile(file));
    int kept = 0;
    for (int writer = 0; writer < Writers; ++writer) {
        for (int change = 0; change < ChangesEach; ++change) {
            kept += result.Value("writer " + std::to_string(writer),
                                 "change " + std::to_string(change)) == "made";
        }
    }
    EXPECT_EQ(kept, Writers * ChangesEach);
    EXPECT_EQ(result.SectionNames().size(), 3000u + Writers);
    EXPECT_EQ(EntriesOf(dir.Path()), std::vector<std::string>{"records.dat"});
}

TEST(ConcurrentChanges, AChangeWaitsWhileAnotherCopyIsChangingTheFolder) {
    TempDir dir;
    const std::string file = dir.File("CEngines.dat");
    WriteFile(file, "[Next Tag]\r\nA=1\r\n");
    StartingGun gun;
    ASSERT_TRUE(gun.Loaded());
    // Started before the lock is taken, so that it holds no share of it.
    const pid_t writer = StartChild([&] {
        gun.Wait();
        return Write(file, "Next Tag", "B", "2");
    });
    {
        const ChangeLock held(file);
        ASSERT_TRUE(held.MayChange());
        gun.Fire();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(ReadFile(file), "[Next Tag]\r\nA=1\r\n");
    }
    EXPECT_TRUE(EndedWell(writer));
    EXPECT_EQ(ReadFile(file), "[Next Tag]\r\nA=1\r\nB=2\r\n");
}

TEST(ConcurrentChanges, AKilledHolderLetsGoAndLeavesNoLockFile) {
    TempDir dir;
    const std::string file = dir.File("records.dat");
    WriteFile(file, "[S]\r\na=1\r\n");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const ChangeLock held(file);
        [[maybe_unused]] const ssize_t ignored = ::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_FALSE(ChangeLock(file, std::chrono::milliseconds(50)).MayChange());
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);

    EXPECT_TRUE(Write(file, "S", "b", "2"));
    EXPECT_EQ(ReadFile(file), "[S]\r\na=1\r\nb=2\r\n");
    EXPECT_EQ(EntriesOf(dir.Path()), std::vector<std::string>{"records.dat"});
}

TEST(ConcurrentChanges, AFileChangedByAnotherProgramDuringAChangeKeepsItsVersionAndGainsTheChange) {
    const struct {
        const char* what;
        ReplaceStage stage;
        bool coarseTimes;
        std::function<void(const std::string& file)> otherWrite;
    } cases[] = {
        {"replaced by a rename after ours was written", ReplaceStage::Written, false,
         [](const std::string& file) { ReplaceByRename(file, "[S]\r\na=1\r\nb=2\r\n"); }},
        {"replaced by a rename just before ours", ReplaceStage::Named, false,
         [](const std::string& file) { ReplaceByRename(file, "[S]\r\na=1\r\nb=2\r\n"); }},
        {"rewritten in place, the same size, within the same second", ReplaceStage::Named, true,
         [](const std::string& file) { WriteFile(file, "[S]\r\na=9\r\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.File("records.dat");
        WriteFile(file, "[S]\r\na=1\r\n");
        // A change within the current second, on a file system that keeps
        // whole seconds.
        std::optional<FixedFileTimes> coarse;
        if (c.coarseTimes) {
            coarse.emplace(WholeSecondNow());
        }
        std::string otherVersion;
        SetReplaceStageHook([&](ReplaceStage stage) {
            if (stage == c.stage && otherVersion.empty()) {
                c.otherWrite(file);
                otherVersion = ReadFile(file);
            }
        });
        const bool written = Write(file, "S", "c", "3");
        SetReplaceStageHook(nullptr);

        EXPECT_TRUE(written);
        EXPECT_EQ(ReadFile(file), otherVersion + "c=3\r\n");
    }
}

} // namespace
