/*
 * Finds the folder of a path, and the path that a replacement of a file renames onto.
 */
#include "platform/file_path.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> ReplacementTarget(const std::string& path) {
    struct stat info {};
    // A path that lstat cannot read, such as a missing file, comes back as it is, and so does any
    // path that is not a link.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) {
        return std::nullopt;
    }
    return std::string(resolved);
}
