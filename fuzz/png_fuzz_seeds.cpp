// Writes the PNG reader fuzzer's seeds into the folder given: a small picture
// in every colour type and bit depth, plain and interlaced, with and without
// transparency, and the damaged and hostile kinds the reader's tests refuse
// (bad CRCs, cut short, damaged zlib streams, a short palette, bombs made
// small enough for the fuzzer to take).
//
// Usage: png_fuzz_seeds DIR
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "common/png_test_helpers.h"

namespace {

using veskarod::test::PngChunk;
using veskarod::test::PngFormat;

// Odd sides, so low-depth rows end mid-byte and the interlaced passes differ.
constexpr std::uint32_t width = 19;
constexpr std::uint32_t height = 13;

std::vector<PngChunk> chunks(const PngFormat& format) {
  return veskarod::test::png_chunks(width, height, format,
                                    [&](std::uint32_t x, std::uint32_t y, int c) {
                                      return veskarod::test::png_pattern(x, y, c, format.bit_depth);
                                    });
}

// The RGBA picture with the data of its chunk of a type changed.
std::string changed(const PngFormat& format, const std::string& type,
                    const std::function<void(std::string&)>& change) {
  std::vector<PngChunk> list = chunks(format);
  for (PngChunk& chunk : list) {
    if (chunk.type == type) change(chunk.data);
  }
  return veskarod::test::png_file(list);
}

std::vector<std::pair<std::string, std::string>> seeds() {
  using veskarod::test::png_file;
  std::vector<std::pair<std::string, std::string>> all;
  const PngFormat formats[] = {
      {0, 1, false, false},  {0, 2, false, false},  {0, 4, false, false}, {0, 8, false, false},
      {0, 16, false, false}, {0, 1, false, true},   {0, 8, false, true},  {0, 16, false, true},
      {2, 8, false, false},  {2, 16, false, false}, {2, 8, false, true},  {2, 16, false, true},
      {3, 1, false, false},  {3, 2, false, false},  {3, 4, false, false}, {3, 8, false, false},
      {3, 4, false, true},   {3, 8, false, true},   {4, 8, false, false}, {4, 16, false, false},
      {6, 8, false, false},  {6, 16, false, false}};
  for (PngFormat format : formats) {
    for (const bool interlaced : {false, true}) {
      format.interlaced = interlaced;
      all.emplace_back("type" + std::to_string(format.colour_type) + "_" +
                           std::to_string(format.bit_depth) + "bit" +
                           (format.transparency ? "_trns" : "") + (interlaced ? "_adam7" : ""),
                       png_file(chunks(format)));
    }
  }
  const PngFormat rgba{};
  const std::string good = png_file(chunks(rgba));
  std::vector<PngChunk> with_text = chunks(rgba);
  with_text.insert(with_text.begin() + 1,
                   {{"tEXt", std::string("Title\0tiles", 11)},
                    {"zTXt", std::string("Comment\0\0", 9) + veskarod::test::zlib_of("small")},
                    {"iCCP", std::string("profile\0\0", 9) + veskarod::test::zlib_of("none")},
                    {"gAMA", std::string("\0\0\xB1\x8F", 4)}});
  all.emplace_back("ancillary_chunks", png_file(with_text));
  all.emplace_back("bad_crc_ihdr", veskarod::test::png_file_with_bad_crc(chunks(rgba), "IHDR"));
  all.emplace_back("bad_crc_idat", veskarod::test::png_file_with_bad_crc(chunks(rgba), "IDAT"));
  all.emplace_back("bad_crc_text", veskarod::test::png_file_with_bad_crc(with_text, "tEXt"));
  all.emplace_back("cut_in_the_pixels", good.substr(0, good.size() / 2));
  all.emplace_back("no_end", good.substr(0, good.size() - 12));
  all.emplace_back("not_zlib", changed(rgba, "IDAT", [](std::string& z) { z = "not zlib"; }));
  all.emplace_back("bad_adler32", changed(rgba, "IDAT", [](std::string& z) { z.back() ^= 1; }));
  all.emplace_back("bad_block_type", changed(rgba, "IDAT", [](std::string& z) { z[2] = 6; }));
  all.emplace_back("short_palette_8bit", changed(PngFormat{3, 8, false, false}, "PLTE",
                                                 [](std::string& p) { p.resize(12); }));
  all.emplace_back("short_palette_1bit", changed(PngFormat{3, 1, false, false}, "PLTE",
                                                 [](std::string& p) { p.resize(3); }));
  // 16 MiB of zeros, about 16 KB deflated: far more than the picture holds.
  const std::string zeros = veskarod::test::zlib_of_zeros(16);
  all.emplace_back("pixel_bomb", png_file({veskarod::test::png_ihdr(width, height, 8, 6, false),
                                           {"IDAT", zeros},
                                           {"IEND", ""}}));
  std::vector<PngChunk> text_bomb = chunks(rgba);
  text_bomb.insert(text_bomb.begin() + 1, {"zTXt", std::string("Comment\0\0", 9) + zeros});
  all.emplace_back("text_bomb", png_file(text_bomb));
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: png_fuzz_seeds DIR\n";
    return 2;
  }
  for (const auto& [name, bytes] : seeds()) {
    std::ofstream out(std::string(argv[1]) + "/" + name + ".png", std::ios::binary);
    out << bytes;
    if (!out) {
      std::cerr << "png_fuzz_seeds: cannot write " << name << ".png into " << argv[1] << "\n";
      return 1;
    }
  }
  return 0;
}
