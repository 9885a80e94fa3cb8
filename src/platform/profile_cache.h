#pragma once

#include "platform/atomic_file.h"
#include "platform/file_stamp.h"
#include "platform/ini_document.h"

#include <ctime>
#include <memory>
#include <string>

// The profile functions' copy of the file they parsed last, so that reading
// a file entry by entry costs one parse of it rather than one per entry.
//
// Every read looks at the file on disk first: the copy answers only while
// the file is the same file, of the same size, with the same times of
// change, and only when a change made after the copy was read would have
// shown in those times (see ChangeIsSettled); until then the file is read
// again at every call.

struct ParsedProfile {
    FileState state = FileState::Missing;
    std::shared_ptr<const IniDocument> document; // set when the file was read
    FileStamp stamp;                             // of the file read
    // Whether any later change of the file shows in its stamp.
    bool settled = false;
};

// The file at this path as it stands on disk now.
ParsedProfile ReadProfile(const std::string& path);

// Whether a copy read from a file from readStart on, whose last change bears
// the time `changed`, may answer later reads: a further change of the file
// would bear another time.
bool ChangeIsSettled(const struct timespec& changed, const struct timespec& readStart);

// Whether the file at the path is still the one that `read` holds: asked
// just before a change replaces it. Compares the stamps, and where the stamp
// could hide a change made since the read, the bytes.
bool StillAsRead(const std::string& path, const ParsedProfile& read);

// Drops the copy of the file at this path; a change calls it once it has
// written the file (or tried to).
void ForgetProfile(const std::string& path);
