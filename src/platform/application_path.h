#pragma once

#include <string>

namespace veskarod {

// The folder the game's data files are found in, without a trailing
// separator: the folder of the running executable, or, for an installed game
// whose binary sits in PREFIX/bin, PREFIX/share/veskarod.
std::string get_app_path();

}  // namespace veskarod
