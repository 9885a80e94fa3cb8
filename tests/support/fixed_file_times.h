#pragma once

#include <ctime>

// While it lives, every file stamp that the program takes bears the given
// time as both its times, as a coarse file system stamps all the changes
// made within one of its ticks; with `hideFile`, the stamp does not tell one
// file from another either.
class FixedFileTimes final {
public:
    explicit FixedFileTimes(const struct timespec& time, bool hideFile = false);
    ~FixedFileTimes();
    FixedFileTimes(const FixedFileTimes&) = delete;
    FixedFileTimes& operator=(const FixedFileTimes&) = delete;
};

// The clock's time that many seconds ago, with the given nanoseconds.
struct timespec SecondsAgo(int seconds, long nanoseconds);
// The whole second nearest to the clock's time: the time of a change made
// just now on a file system that keeps whole seconds, which stays within
// half a second of the reads that follow.
struct timespec WholeSecondNow();
