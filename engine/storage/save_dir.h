#pragma once
#include <string>

namespace eng {

// Name of the environment variable that moves the save directory.
inline constexpr const char* kSaveDirEnv = "IRONHAIL_SAVE_DIR";

// Picks the save directory for a desktop run: the command-line value when non-empty, else the
// environment variable, else the platform default (nothing is changed). Returns the directory set,
// or an empty string when the default stays. The shared user-defaults store follows the move.
std::string applySaveDir(const std::string& commandLineValue);

}  // namespace eng
