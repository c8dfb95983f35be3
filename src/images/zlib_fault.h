#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace veskarod {

// What is wrong with a zlib stream, said of the data that holds it ("is not a
// zlib stream", "fails its Adler-32 checksum", ...), or nothing when it
// inflates cleanly to its end, or to output_limit bytes, whichever is first.
// The output goes to a small buffer that is written over, so the check costs
// no memory however much the stream would give.
std::optional<std::string> zlib_fault(std::string_view stream, std::size_t output_limit);

}  // namespace veskarod
