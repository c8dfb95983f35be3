#pragma once

#include <filesystem>
#include <string>

namespace veskarod {

// The folder the game's data files are found in, without a trailing
// separator: the folder of the running executable, or, for an installed game,
// the data folder that belongs to the folder the binary was installed in (see
// app_path_for).
std::string get_app_path();

// The data folder for an executable that lies in `executable_dir`: that folder
// itself when the tileset lies beside the executable; otherwise, for a binary
// in PREFIX/bin, PREFIX/share/veskarod, and for one in PREFIX/games (Debian's
// place for games), PREFIX/share/games/veskarod, each only if it exists;
// otherwise `executable_dir` again, so that a missing tileset is reported
// where the game looked first.
std::string app_path_for(const std::filesystem::path& executable_dir);

}  // namespace veskarod
