/*
 * Turns one code point into a coverage mask. It picks the text or the symbol face, rasterises the
 * glyph with FreeType at falling pixel sizes until its box fits the cell, and copies the bitmap
 * into the mask. Each load overwrites the face's current glyph slot, so placing and copying must
 * come after the load they belong to and before the next one. The library handle, both faces and
 * the settings live in Impl for the lifetime of the FontGlyphs object.
 */
#include "font_glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace veskarod::tileset {
namespace {

// How far below the requested size a glyph may shrink to fit into the cell
// before it is clipped instead.
constexpr int kMaxShrink = 3;

// The glyph bitmap's box in cell pixels; x0 and y0 may be negative until moved_in has run.
struct Placed {
  int x0;
  int y0;
  int width;
  int rows;
  [[nodiscard]] bool fits() const {
    return x0 >= 0 && y0 >= 0 && x0 + width <= kGlyphSize && y0 + rows <= kGlyphSize;
  }
  // Moved the least distance that brings it inside the cell, if it is small enough.
  [[nodiscard]] Placed moved_in() const {
    Placed in = *this;
    // A 7-pixel-wide box may start at 0 to 5, so x0 = 7 becomes 5 and x0 = -1 becomes 0. A box
    // wider than the cell is left alone, and fits() then rejects it.
    if (width <= kGlyphSize) in.x0 = std::clamp(x0, 0, kGlyphSize - width);
    if (rows <= kGlyphSize) in.y0 = std::clamp(y0, 0, kGlyphSize - rows);
    return in;
  }
};

// Prints the low 16 bits as four digits, highest first: 0x2302 gives "U+2302".
std::string hex(char32_t code_point) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int shift = 12; shift >= 0; shift -= 4) {
    text += kDigits[(code_point >> static_cast<unsigned>(shift)) & 0xFU];
  }
  return "U+" + text;
}

}  // namespace

struct FontGlyphs::Impl {
  FT_Library library = nullptr;
  FT_Face text = nullptr;
  FT_Face symbol = nullptr;
  FontSettings settings;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  // Faces go before the library that owns them. The null checks matter when the FontGlyphs
  // constructor throws halfway, because this still runs with some handles unset.
  ~Impl() {
    if (symbol != nullptr) FT_Done_Face(symbol);
    if (text != nullptr) FT_Done_Face(text);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  [[nodiscard]] FT_Face open(const std::string& path) const {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
      throw std::runtime_error("cannot read font " + path);
    }
    return face;
  }

  // Renders one glyph into the face's slot, with the font's own hinting so
  // that stems land on whole pixels.
  static void load(FT_Face face, FT_UInt index, int pixel_size, double widen) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
      throw std::runtime_error("FreeType cannot set the pixel size");
    }
    // FreeType takes 16.16 fixed point, so 0x10000 is 1.0 and a widen of 1.3 becomes 85197. The
    // matrix stays on the face and is applied by FT_Load_Glyph, to the advance as well as the
    // outline, so it has to be set first.
    FT_Matrix stretch{static_cast<FT_Fixed>(std::lround(widen * 0x10000)), 0, 0, 0x10000};
    FT_Set_Transform(face, &stretch, nullptr);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
      throw std::runtime_error("FreeType cannot render a glyph");
    }
  }

  [[nodiscard]] Placed place(FT_Face face, bool as_text) const {
    const FT_GlyphSlot slot = face->glyph;
    const int width = static_cast<int>(slot->bitmap.width);
    const int rows = static_cast<int>(slot->bitmap.rows);
    if (!as_text) return Placed{(kGlyphSize - width) / 2, (kGlyphSize - rows) / 2, width, rows};
    // Text keeps its place within the advance so that letters line up.
    const double advance = static_cast<double>(slot->advance.x) / 64.0;
    // The advance, converted from 26.6 fixed point, is centred in the cell: an advance of 8 pixels
    // puts the pen at column 2. The vertical place comes from the baseline: with baseline 9, a
    // bitmap_top of 8 starts at row 1.
    const int pen = static_cast<int>(std::lround((kGlyphSize - advance) / 2.0));
    return Placed{pen + slot->bitmap_left, settings.baseline - slot->bitmap_top, width, rows};
  }
};

FontGlyphs::FontGlyphs(const std::string& text_font, const std::string& symbol_font,
                       FontSettings settings)
    : impl_(std::make_unique<Impl>()) {
  impl_->settings = settings;
  if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType init failed");
  impl_->text = impl_->open(text_font);
  impl_->symbol = impl_->open(symbol_font);
}

FontGlyphs::~FontGlyphs() = default;

GlyphMask FontGlyphs::render(char32_t code_point, GlyphStyle style) const {
  // A character missing from the text font falls back to the symbol face and is then also centred
  // and left unwidened.
  const bool as_text = style == GlyphStyle::text && FT_Get_Char_Index(impl_->text, code_point) != 0;
  FT_Face face = as_text ? impl_->text : impl_->symbol;
  const FT_UInt index = FT_Get_Char_Index(face, code_point);
  if (index == 0) throw std::runtime_error("no font has " + hex(code_point));
  const double widen = as_text ? impl_->settings.widen : 1.0;

  const int size = impl_->settings.pixel_size;
  Placed placed{};
  // A size of 11 tries 11, 10, 9 and 8. The first size that fits ends the loop with its bitmap
  // still in the slot.
  for (int try_size = size; try_size >= size - kMaxShrink; --try_size) {
    Impl::load(face, index, try_size, widen);
    placed = impl_->place(face, as_text).moved_in();
    if (placed.fits()) break;
  }
  if (!placed.fits()) {
    throw std::runtime_error(hex(code_point) + " does not fit into the cell");
  }

  GlyphMask mask;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  for (int row = 0; row < placed.rows; ++row) {
    for (int col = 0; col < placed.width; ++col) {
      // Rows are stepped by pitch, not width, since a bitmap row may carry padding. A glyph
      // without ink, such as a space, has no rows to copy and leaves the mask blank.
      const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(row) * bitmap.pitch + col;
      mask.set(placed.x0 + col, placed.y0 + row, bitmap.buffer[offset]);
    }
  }
  return mask;
}

}  // namespace veskarod::tileset
