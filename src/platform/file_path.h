#pragma once

#include <optional>
#include <string>

// The folder that holds the file at the path: "." for a bare name.
std::string DirectoryOf(const std::string& path);

// The path that a replacement of the file renames onto: the file that a
// symbolic link points at, else the path itself; none when the link leads
// nowhere that can be resolved.
std::optional<std::string> ReplacementTarget(const std::string& path);
