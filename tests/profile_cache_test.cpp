// Reads answer from the copy of the file parsed last only while the file on
// disk is the one that was parsed.
#include "main/catalogue_update.h"
#include "main/ini_access.h"
#include "platform/profile_cache.h"
#include "support/fixed_file_times.h"
#include "support/temp_dir.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

struct timespec ModifiedTime(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mtim;
}

void SetModifiedTime(const std::string& path, const struct timespec& time) {
    const struct timespec times[2] = {time, time};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Long enough for a read to trust its copy: the file's last change lies
// clearly before it.
void LetTheFileSettle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST(ProfileCache, AFileChangedByAnotherWriterIsReadAnew) {
    const struct {
        const char* what;
        std::function<void(const std::string& file, TempDir& dir)> change;
        std::string value;
    } cases[] = {
        {"another size", [](const std::string& file, TempDir&) { WriteFile(file, "[S]\nk=22\n"); },
         "22"},
        {"the same size, only the change time later",
         [](const std::string& file, TempDir&) {
             const struct timespec modified = ModifiedTime(file);
             WriteFile(file, "[S]\nk=2\n");
             SetModifiedTime(file, modified);
         },
         "2"},
        {"replaced by a rename, the same size and times",
         [](const std::string& file, TempDir& dir) {
             WriteFile(dir.File("new.dat"), "[S]\nk=3\n");
             SetModifiedTime(dir.File("new.dat"), ModifiedTime(file));
             std::rename(dir.File("new.dat").c_str(), file.c_str());
         },
         "3"},
        {"removed", [](const std::string& file, TempDir&) { std::remove(file.c_str()); }, "Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.File("Engines.dat");
        WriteFile(file, "[S]\nk=1\n");
        LetTheFileSettle();
        ASSERT_EQ(ReadIniString(file, "S", "k"), "1");
        ASSERT_EQ(ReadIniString(file, "S", "k"), "1");
        c.change(file, dir);
        EXPECT_EQ(ReadIniString(file, "S", "k"), c.value);
        NameList keys;
        ReadIniSection(file, "S", keys);
        EXPECT_EQ(keys.empty(), c.value == "Error");
    }
}

// Two writes within one tick of the clock that stamps files leave the same
// times: a copy is trusted only once a later change would bear another time,
// which on a file system that keeps whole seconds (or FAT's two) takes that
// long after the change, and on a finer one a tick of the kernel's clock.
TEST(ProfileCache, ACopyIsTrustedOnlyOnceALaterChangeWouldShowInItsTimes) {
    const struct timespec read = {1'800'000'003, 500'000'000};
    const struct {
        const char* what;
        struct timespec changed;
        bool settled;
    } cases[] = {
        {"nanoseconds, a second before the read", {1'800'000'002, 500'000'001}, true},
        {"nanoseconds, 21 ms before", {1'800'000'003, 479'000'001}, true},
        {"nanoseconds, a millisecond before", {1'800'000'003, 499'000'001}, false},
        {"nanoseconds, at the read", {1'800'000'003, 500'000'000}, false},
        {"nanoseconds, during the read", {1'800'000'003, 510'000'001}, false},
        {"hundredths, 20 ms before", {1'800'000'003, 480'000'000}, false},
        {"hundredths, 40 ms before", {1'800'000'003, 460'000'000}, true},
        {"an odd whole second, half a second before", {1'800'000'003, 0}, false},
        {"an odd whole second, 2.5 s before", {1'800'000'001, 0}, true},
        {"an even whole second (FAT's?), 1.5 s before", {1'800'000'002, 0}, false},
        {"an even whole second, 3.5 s before", {1'800'000'000, 0}, true},
        {"an hour after: the clock was set back", {1'800'003'600, 0}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChangeIsSettled(c.changed, read), c.settled) << c.what;
    }
}

// Another program rewrites the file in place with as many bytes, which on a
// coarse file system leaves its stamp as it was.
TEST(ProfileCache, AChangeThatLeavesTheStampIsSeenUntilTheStampWouldShowOne) {
    const struct {
        const char* what;
        struct timespec changed;
        std::string value;
    } cases[] = {
        {"whole seconds, changed this second: read anew", WholeSecondNow(), "2"},
        {"whole seconds, changed three seconds ago: the copy answers", SecondsAgo(3, 0), "1"},
        {"nanoseconds, changed a second ago: the copy answers", SecondsAgo(1, 123'456'789), "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.File("Engines.dat");
        WriteFile(file, "[S]\nk=1\n");
        const FixedFileTimes times(c.changed);
        EXPECT_EQ(ReadIniString(file, "S", "k"), "1");
        WriteFile(file, "[S]\nk=2\n");
        EXPECT_EQ(ReadIniString(file, "S", "k"), c.value);
    }
}

// However well settled the copy, the program's own change drops it, even
// where the stamp of the new file is the stamp of the old.
TEST(ProfileCache, TheProgramsOwnChangeIsReadWhateverTheStampSays) {
    const struct {
        const char* what;
        std::function<void(const std::string& file)> change;
    } cases[] = {
        {"a value written", [](const std::string& file) { WriteIniString(file, "S", "k", "2"); }},
        {"a catalogue installed",
         [](const std::string& file) {
             ASSERT_TRUE(InstallDownloadedCatalogue(file, "[S]\r\nk=2\r\n[Description]\r\n"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.File("Engines.dat");
        WriteFile(file, "[S]\r\nk=1\r\n[Description]\r\n");
        const FixedFileTimes times(SecondsAgo(10, 0), true);
        EXPECT_EQ(ReadIniString(file, "S", "k"), "1");
        c.change(file);
        EXPECT_EQ(ReadIniString(file, "S", "k"), "2");
    }
}

} // namespace
