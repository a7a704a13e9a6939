#pragma once
// The late game the frame and start-up benchmarks measure: every dock bought and holding the
// strongest ship kind of its size at its top level (up to 200).
#include <filesystem>

namespace bench {

// An empty save directory of the benchmarks (its contents from an earlier run removed).
std::filesystem::path FreshSaveDir(const char* name);
// Fills every dock of the running game.
void MakeLateGame();
// A save directory holding the late game, written as the game writes it on quit.
std::filesystem::path WriteLateGame(const char* name);
// The same into a directory of the caller's (created when missing, its contents replaced).
void WriteLateGameTo(const std::filesystem::path& dir);

}  // namespace bench
