#pragma once

#include <string>
#include <string_view>

namespace veskarod {

// Writes `bytes` to the file at `path` so that, whatever happens meanwhile
// (the process killed, the disk full, the power cut), the file there is
// either the one it was or all of `bytes`, never a part of them: the bytes
// go to a file aside in the same folder, which is flushed to the disk and
// renamed over the old one, and the folder is flushed too. The folder is
// made first where it is missing. On a failure the file aside is removed,
// the old one is left as it was, and std::runtime_error tells what failed,
// naming the file. Once the new file stands, the files aside that writers
// killed mid-write left for it are removed.
void write_file_atomically(const std::string& path, std::string_view bytes);

}  // namespace veskarod
