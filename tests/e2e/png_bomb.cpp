// Writes the hostile tilesets of the end-to-end test, each under 1 MiB:
//
//   png_bomb pixels OUT      a 192 x 192 RGBA header whose pixel data inflates
//                            to about a gigabyte (950 MiB)
//   png_bomb text IN OUT     the tileset IN with a compressed text chunk of
//                            about a gigabyte (900 MiB) before its pixels
//   png_bomb checksum OUT    a 192 x 192 RGBA picture whose pixel data fails
//                            its zlib stream's Adler-32 checksum
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "common/png_test_helpers.h"

namespace {

bool write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace veskarod::test;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "pixels") {
    return write(args[1],
                 png_file(
                     {png_ihdr(192, 192, 8, 6, false), {"IDAT", zlib_of_zeros(950)}, {"IEND", ""}}))
               ? 0
               : 1;
  }
  if (args.size() == 3 && args[0] == "text") {
    std::ifstream in(args[1], std::ios::binary);
    std::string png{std::istreambuf_iterator<char>(in), {}};
    // The signature and IHDR (8 + 25 bytes), then the text, then the rest.
    const std::size_t after_header = png_signature.size() + 25;
    if (png.size() < after_header) return 1;
    png.insert(after_header, png_chunk("zTXt", std::string("Comment\0\0", 9) + zlib_of_zeros(900)));
    return write(args[2], png) ? 0 : 1;
  }
  if (args.size() == 2 && args[0] == "checksum") {
    std::vector<PngChunk> chunks =
        png_chunks(192, 192, PngFormat{},
                   [](std::uint32_t x, std::uint32_t y, int c) { return png_pattern(x, y, c, 8); });
    chunks[1].data.back() ^= 1;
    return write(args[1], png_file(chunks)) ? 0 : 1;
  }
  std::cerr << "usage: png_bomb pixels OUT | png_bomb text IN OUT | png_bomb checksum OUT\n";
  return 2;
}
