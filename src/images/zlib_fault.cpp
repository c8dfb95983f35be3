/*
 * Test-inflates a zlib stream and puts the outcome into words. zlib_fault feeds the input in
 * pieces and inflates into one scratch buffer until zlib's status leaves Z_OK or enough output has
 * come, and describe then turns the last status and message into a phrase, or into nothing. The
 * z_stream carries the state from one pass to the next.
 */
#include "images/zlib_fault.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace veskarod {

namespace {

// zlib's words for a damaged stream, put as what the stream's holder has wrong.
std::optional<std::string> describe(int status, const char* message) {
  // zlib may leave the message null, and a std::string cannot be built from a null pointer.
  const std::string detail = message != nullptr ? message : "";
  switch (status) {
    case Z_STREAM_END:
    // Z_OK gets here when the output limit ended the loop with the stream still going, which
    // counts as no fault.
    case Z_OK:
      return std::nullopt;
    case Z_BUF_ERROR:
      return "ends before its zlib stream does";
    case Z_NEED_DICT:
      return "has a bad zlib header (it asks for a preset dictionary)";
    case Z_DATA_ERROR:
      if (detail == "incorrect header check") {
        return "is not a zlib stream";
      }
      if (detail == "unknown compression method" || detail == "invalid window size") {
        return "has a bad zlib header (" + detail + ")";
      }
      if (detail == "incorrect data check") {
        return "fails its Adler-32 checksum";
      }
      return "has a broken deflate stream (" + detail + ")";
    default:
      return "cannot be inflated (" +
             (detail.empty() ? "zlib status " + std::to_string(status) : detail) + ")";
  }
}

}  // namespace

std::optional<std::string> zlib_fault(std::string_view stream, std::size_t output_limit) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    return "cannot be inflated (zlib does not start)";
  }
  std::array<Bytef, 16384> scratch{};
  std::size_t fed = 0;
  std::size_t produced = 0;
  int status = Z_OK;
  // A stream that is cut short cannot spin here: with no input left and nothing to write, inflate
  // returns Z_BUF_ERROR, which ends the loop.
  while (status == Z_OK && produced < output_limit) {
    if (z.avail_in == 0 && fed < stream.size()) {
      // avail_in is a uInt, which can be narrower than size_t, so longer input goes in over
      // several pieces.
      const std::size_t piece = std::min<std::size_t>(stream.size() - fed, UINT_MAX);
      // zlib only reads its input, whatever the pointer's type says.
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data() + fed));
      z.avail_in = static_cast<uInt>(piece);
      fed += piece;
    }
    z.next_out = scratch.data();
    z.avail_out = static_cast<uInt>(scratch.size());
    status = inflate(&z, Z_NO_FLUSH);
    // avail_out is the room left over: 384 left of 16384 means 16000 bytes came out. The total may
    // pass output_limit by part of a buffer.
    produced += scratch.size() - z.avail_out;
  }
  std::optional<std::string> fault = describe(status, z.msg);
  inflateEnd(&z);
  return fault;
}

}  // namespace veskarod
