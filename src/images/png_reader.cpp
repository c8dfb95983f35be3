#include "images/png_reader.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include "images/zlib_fault.h"

namespace veskarod {

namespace {

// What libpng's callbacks share. Plain data only, as libpng leaves by
// longjmp through the frames that see it.
struct ReadState {
  png_bytepp rows = nullptr;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  // The pass that brings the last row its last pixels, and whether it has.
  int last_pass = 0;
  bool last_row_read = false;
  bool ended = false;
  // A palette image's rows hold one index a pixel until they are looked up.
  bool palette = false;
  // Why the reading stopped, and in which chunk.
  char reason[200] = "";
  png_uint_32 failed_chunk = 0;
};

constexpr png_uint_32 IDAT = 0x49444154;

ReadState& state_of(png_structp png) { return *static_cast<ReadState*>(png_get_error_ptr(png)); }

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
  std::snprintf(state_of(png).reason, sizeof state_of(png).reason, "%s", message);
  state_of(png).failed_chunk = png_get_io_chunk_type(png);
  png_longjmp(png, 1);
}

// Every warning stops the reading too: among them is the one for pixel data
// past the last row, after which libpng stops inflating.
[[noreturn]] void on_warning(png_structp png, png_const_charp message) { on_error(png, message); }

// The last Adam7 pass holding pixels of the last row: the seventh holds the
// odd rows, the sixth the even ones from the second column on, and so on.
int last_adam7_pass(png_uint_32 width, png_uint_32 height) {
  struct Pass {
    png_uint_32 x0, y0, dy;
  };
  static constexpr Pass passes[] = {{0, 0, 8}, {4, 0, 8}, {0, 4, 8}, {2, 0, 4},
                                    {0, 2, 4}, {1, 0, 2}, {0, 1, 2}};
  for (int pass = 6; pass > 0; --pass) {
    const Pass& p = passes[pass];
    if (width > p.x0 && height - 1 >= p.y0 && (height - 1 - p.y0) % p.dy == 0) return pass;
  }
  return 0;
}

void on_header(png_structp png, png_infop info) {
  ReadState& state = state_of(png);
  if (png_get_image_width(png, info) != state.width ||
      png_get_image_height(png, info) != state.height) {
    png_error(png, "the image is not of the size asked for");
  }
  const int colour_type = png_get_color_type(png, info);
  state.palette = colour_type == PNG_COLOR_TYPE_PALETTE;
  if (state.palette) {
    // Indices of one byte each, looked up once all are read (look_up_palette):
    // libpng's own lookup takes an entry the palette lacks for black.
    png_set_packing(png);
  } else {
    // Grey below 8 bits to 8, the transparent colour to alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if ((colour_type & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0) {
      png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
  }
  png_set_interlace_handling(png);
  if (png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7) {
    state.last_pass = last_adam7_pass(state.width, state.height);
  }
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t{state.width} * (state.palette ? 1 : 4)) {
    png_error(png, "the image does not decode to 8-bit RGBA");
  }
}

// Turns each row's indices, one byte a pixel at the row's start, into the
// colours and alphas of their palette entries. A row is written from its end
// backwards, so every index is read before its bytes are written over. An
// index without an entry stops the reading: the pixels would have no colour.
void look_up_palette(png_structp png, png_infop info) {
  const ReadState& state = state_of(png);
  png_colorp palette = nullptr;
  int entries = 0;
  png_get_PLTE(png, info, &palette, &entries);
  png_bytep alphas = nullptr;
  int alpha_count = 0;
  png_get_tRNS(png, info, &alphas, &alpha_count, nullptr);
  for (png_uint_32 y = 0; y < state.height; ++y) {
    png_bytep row = state.rows[y];
    for (png_uint_32 x = 0; x < state.width; ++x) {
      if (row[x] >= entries) {
        char message[120];
        std::snprintf(message, sizeof message,
                      "pixel (%u, %u) uses palette entry %u, but the palette has %d %s",
                      static_cast<unsigned>(x), static_cast<unsigned>(y),
                      static_cast<unsigned>(row[x]), entries, entries == 1 ? "entry" : "entries");
        png_error(png, message);
      }
    }
    for (png_uint_32 x = state.width; x-- > 0;) {
      const png_byte index = row[x];
      png_bytep pixel = row + std::size_t{x} * 4;
      pixel[0] = palette[index].red;
      pixel[1] = palette[index].green;
      pixel[2] = palette[index].blue;
      pixel[3] = index < alpha_count ? alphas[index] : png_byte{255};
    }
  }
}

void on_row(png_structp png, png_bytep row, png_uint_32 row_number, int pass) {
  ReadState& state = state_of(png);
  // An interlaced pass may bring nothing new for a row.
  if (row != nullptr && row_number < state.height) {
    png_progressive_combine_row(png, state.rows[row_number], row);
    if (row_number + 1 == state.height && pass == state.last_pass) state.last_row_read = true;
  }
}

void on_end(png_structp png, png_infop) { state_of(png).ended = true; }

// Every chunk libpng knows but the picture needs none of: they are passed
// over (only their CRC is checked), so a compressed text or colour profile
// is never inflated. Gamma and colour space chunks are skipped too, as the
// samples are taken as they are stored.
constexpr png_byte skipped_chunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0"
    "sTER\0tEXt\0tIME\0zTXt\0";
constexpr int skipped_chunk_count = static_cast<int>(sizeof skipped_chunks / 5);

// Decodes the whole image into the rows. The data is handed to libpng's
// progressive reader, which stops inflating at the first byte past the last
// row, where the one that reads a file would inflate the rest of the stream
// to see how much there is. libpng reports a failure by longjmp to the setjmp
// below, so this frame holds no object with a destructor and changes no
// local after it.
bool decode(png_structp png, png_infop info, png_bytep bytes, std::size_t size) {
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  png_set_user_limits(png, state_of(png).width, state_of(png).height);
  // No chunk is longer than the data holding it; the only ones kept, the
  // palette and its transparency, take at most 1 KB, and the skipped ones are
  // passed over, never held whole.
  png_set_chunk_malloc_max(png, size);
  png_set_chunk_cache_max(png, 1);
  // Oddities libpng would let pass (a chunk too long for the picture, a
  // damaged ancillary chunk) stop the reading.
  png_set_benign_errors(png, 0);
  png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_ERROR_QUIT);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, skipped_chunks, skipped_chunk_count);
  png_set_progressive_read_fn(png, nullptr, on_header, on_row, on_end);
  png_process_data(png, info, bytes, size);
  // The progressive reader waits for more data where the file is cut short,
  // and takes a pixel stream that ends early for a whole one.
  if (!state_of(png).ended) {
    png_error(png, "the data ends before the image does");
  }
  if (!state_of(png).last_row_read) {
    png_error(png, "the pixel data ends before the last row");
  }
  if (state_of(png).palette) {
    look_up_palette(png, info);
  }
  return true;
}

// The data of every IDAT chunk, joined: the pixels' zlib stream. A chunk that
// claims more bytes than follow it gives what there is.
std::string idat_stream(std::string_view bytes) {
  const auto u32 = [&](std::size_t at) {
    png_uint_32 value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
  };
  std::string stream;
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const std::size_t length = std::min<std::size_t>(u32(at), bytes.size() - at - 8);
    if (u32(at + 4) == IDAT) {
      stream += bytes.substr(at + 8, length);
    }
    at += 12 + length;
  }
  return stream;
}

// Why the reading stopped. libpng gives one reason for every way its inflating
// of the pixels can fail (and names the chunk twice in it); zlib's own reason,
// from inflating the pixels again, says which way it was. libpng never takes
// more than the largest pixel data of the size (eight bytes a pixel and a
// filter byte a row in each of seven passes), so the pixels are inflated no
// further than that and a little more.
std::string failure_reason(const ReadState& state, std::string_view bytes) {
  if (state.failed_chunk == IDAT) {
    const std::size_t limit =
        (std::size_t{state.width} * 8 + 7) * state.height + (std::size_t{1} << 16);
    if (const std::optional<std::string> fault = zlib_fault(idat_stream(bytes), limit)) {
      return "the pixel data " + *fault;
    }
  }
  return state.reason;
}

}  // namespace

RgbaPicture decode_png(std::string_view bytes, std::uint32_t width, std::uint32_t height) {
  // libpng takes the data to read as writable; it gets a copy of its own.
  std::string data(bytes);
  auto* const data_bytes = reinterpret_cast<png_bytep>(data.data());
  if (data.size() < 8 || png_sig_cmp(data_bytes, 0, 8) != 0) {
    throw PngError("not a PNG image (no PNG signature)");
  }
  RgbaPicture picture{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
  std::vector<png_bytep> rows(height);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    rows[y] = picture.rgba.data() + y * width * 4;
  }
  ReadState state;
  state.rows = rows.data();
  state.width = width;
  state.height = height;

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, on_error, on_warning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw PngError("cannot start the PNG decoder");
  }
  const bool decoded = decode(png, info, data_bytes, data.size());
  png_destroy_read_struct(&png, &info, nullptr);
  if (!decoded) {
    throw PngError("bad PNG data: " + failure_reason(state, bytes));
  }
  return picture;
}

}  // namespace veskarod
