#pragma once
#include <string>
#include <string_view>

namespace eng {

// Replaces the file at path with bytes so that a crash at any moment leaves either the old or the
// new content: write a temporary file beside it, fsync, rename over, fsync the directory.
bool writeFileDurably(const std::string& path, std::string_view bytes);

// Result of reading a whole file with the reason when it failed.
enum class ReadStatus { Ok, Missing, Unreadable };
ReadStatus readWholeFile(const std::string& path, std::string& out, std::string& error);

// Renames the file to an unused name beside it ("<path>.bad-N"); the new path, or empty on failure.
std::string moveAside(const std::string& path);

}  // namespace eng
