#include "drawn_glyphs.h"

#include <array>

namespace veskarod::tileset {
namespace {

// Rows (or columns) [lo, hi) of the cell that a stroke covers.
struct Band {
  int lo;
  int hi;
};

// Every line sits symmetrically about the cell's middle (between pixels 5 and
// 6), so a glyph joins its neighbour in whichever direction it leaves the cell.
constexpr Band kSingle{5, 7};
constexpr Band kDoubleNear{4, 5};
constexpr Band kDoubleFar{7, 8};
constexpr Band kDoubleHull{kDoubleNear.lo, kDoubleFar.hi};
constexpr Band kDoubleGap{kDoubleNear.hi, kDoubleFar.lo};
constexpr int kEnd = kGlyphSize;
constexpr int kHalf = kGlyphSize / 2;

enum class Line { none, single, twin };

struct Arms {
  Line up;
  Line down;
  Line left;
  Line right;
};

// 0xB3..0xDA: the lines leaving each box-drawing glyph.
constexpr Line N = Line::none;
constexpr Line S = Line::single;
constexpr Line D = Line::twin;
constexpr int kFirstBox = 0xB3;
constexpr std::array<Arms, 0xDA - kFirstBox + 1> kBoxArms{{
    {S, S, N, N},  // B3 │
    {S, S, S, N},  // B4 ┤
    {S, S, D, N},  // B5 ╡
    {D, D, S, N},  // B6 ╢
    {N, D, S, N},  // B7 ╖
    {N, S, D, N},  // B8 ╕
    {D, D, D, N},  // B9 ╣
    {D, D, N, N},  // BA ║
    {N, D, D, N},  // BB ╗
    {D, N, D, N},  // BC ╝
    {D, N, S, N},  // BD ╜
    {S, N, D, N},  // BE ╛
    {N, S, S, N},  // BF ┐
    {S, N, N, S},  // C0 └
    {S, N, S, S},  // C1 ┴
    {N, S, S, S},  // C2 ┬
    {S, S, N, S},  // C3 ├
    {N, N, S, S},  // C4 ─
    {S, S, S, S},  // C5 ┼
    {S, S, N, D},  // C6 ╞
    {D, D, N, S},  // C7 ╟
    {D, N, N, D},  // C8 ╚
    {N, D, N, D},  // C9 ╔
    {D, N, D, D},  // CA ╩
    {N, D, D, D},  // CB ╦
    {D, D, N, D},  // CC ╠
    {N, N, D, D},  // CD ═
    {D, D, D, D},  // CE ╬
    {S, N, D, D},  // CF ╧
    {D, N, S, S},  // D0 ╨
    {N, S, D, D},  // D1 ╤
    {N, D, S, S},  // D2 ╥
    {D, N, N, S},  // D3 ╙
    {S, N, N, D},  // D4 ╘
    {N, S, N, D},  // D5 ╒
    {N, D, N, S},  // D6 ╓
    {D, D, S, S},  // D7 ╫
    {S, S, D, D},  // D8 ╪
    {S, N, S, N},  // D9 ┘
    {N, S, N, S},  // DA ┌
}};

bool has(Line line) { return line != Line::none; }

// Draws the arms as strokes of one band, each running from its cell edge to
// the far side of the band, so that corners and crossings are filled square.
void draw_arms(GlyphMask& mask, const Arms& arms, Band band, std::uint8_t value) {
  if (has(arms.up)) mask.fill(band.lo, 0, band.hi, band.hi, value);
  if (has(arms.down)) mask.fill(band.lo, band.lo, band.hi, kEnd, value);
  if (has(arms.left)) mask.fill(0, band.lo, band.hi, band.hi, value);
  if (has(arms.right)) mask.fill(band.lo, band.lo, kEnd, band.hi, value);
}

// A glyph of single vertical and double horizontal lines, drawn through
// `fill(x0, y0, x1, y1)` so that the transposed case can reuse it.
template <typename Fill>
void draw_single_across_double(const Arms& arms, Fill fill) {
  const bool through = has(arms.left) && has(arms.right);
  for (const Band band : {kDoubleNear, kDoubleFar}) {
    fill(has(arms.left) ? 0 : kSingle.lo, band.lo, has(arms.right) ? kEnd : kSingle.hi, band.hi);
  }
  // A single line stops at the first double stroke it meets where the double
  // line runs through, and at the second one where the double line ends here.
  const int top = has(arms.up) ? 0 : (through ? kDoubleFar.lo : kDoubleNear.lo);
  const int bottom = has(arms.down) ? kEnd : (through ? kDoubleNear.hi : kDoubleFar.hi);
  fill(kSingle.lo, top, kSingle.hi, bottom);
}

GlyphMask box_glyph(const Arms& arms) {
  GlyphMask mask;
  const bool vertical_twin = arms.up == Line::twin || arms.down == Line::twin;
  const bool horizontal_twin = arms.left == Line::twin || arms.right == Line::twin;
  const bool vertical_single = arms.up == Line::single || arms.down == Line::single;
  const bool horizontal_single = arms.left == Line::single || arms.right == Line::single;
  if (!vertical_twin && !horizontal_twin) {
    draw_arms(mask, arms, kSingle, 255);
  } else if (!vertical_single && !horizontal_single) {
    // A double line is a thick line with its middle cut out: cutting the same
    // shape, narrower, leaves the outer and inner strokes meeting at corners.
    draw_arms(mask, arms, kDoubleHull, 255);
    draw_arms(mask, arms, kDoubleGap, 0);
  } else if (vertical_single) {
    draw_single_across_double(
        arms, [&mask](int x0, int y0, int x1, int y1) { mask.fill(x0, y0, x1, y1); });
  } else {
    const Arms transposed{arms.left, arms.right, arms.up, arms.down};
    draw_single_across_double(
        transposed, [&mask](int x0, int y0, int x1, int y1) { mask.fill(y0, x0, y1, x1); });
  }
  return mask;
}

// Shades repeat every 2 or 4 pixels, periods that divide the cell size, so
// that a field of shaded cells shows one unbroken texture.
bool shade_pixel(int code, int x, int y) {
  switch (code) {
    case 0xB0:  // one pixel in eight, staggered: calm enough to lie under the whole map
      return x % 2 == 0 && y % 4 == (x % 4 == 0 ? 0 : 2);
    case 0xB1:  // a checkerboard
      return (x + y) % 2 == 0;
    default:  // three pixels in four
      return x % 2 == 0 || y % 2 == 0;
  }
}

GlyphMask shade_glyph(int code) {
  GlyphMask mask;
  for (int y = 0; y < kGlyphSize; ++y) {
    for (int x = 0; x < kGlyphSize; ++x) mask.set(x, y, shade_pixel(code, x, y) ? 255 : 0);
  }
  return mask;
}

GlyphMask block_glyph(int code) {
  GlyphMask mask;
  switch (code) {
    case 0xDB:
      mask.fill(0, 0, kEnd, kEnd);
      break;
    case 0xDC:
      mask.fill(0, kHalf, kEnd, kEnd);
      break;
    case 0xDD:
      mask.fill(0, 0, kHalf, kEnd);
      break;
    case 0xDE:
      mask.fill(kHalf, 0, kEnd, kEnd);
      break;
    default:
      mask.fill(0, 0, kEnd, kHalf);
      break;
  }
  return mask;
}

// The halves of a tall integral sign, one above the other, join through a stem
// in the single line's columns; the lower half is the upper turned half round.
GlyphMask integral_half(int code) {
  GlyphMask top;
  top.fill(kSingle.lo, 3, kSingle.hi, kEnd);       // stem
  top.fill(kSingle.lo + 1, 1, kSingle.hi + 2, 2);  // hook
  top.fill(kSingle.lo, 2, kSingle.hi, 3);
  top.fill(kSingle.hi + 1, 2, kSingle.hi + 3, 3);
  if (code == 0xF4) return top;
  GlyphMask bottom;
  for (int y = 0; y < kGlyphSize; ++y) {
    for (int x = 0; x < kGlyphSize; ++x) bottom.set(x, y, top.at(kEnd - 1 - x, kEnd - 1 - y));
  }
  return bottom;
}

}  // namespace

std::optional<GlyphMask> drawn_glyph(int code) {
  if (code >= 0xB0 && code <= 0xB2) return shade_glyph(code);
  if (code >= kFirstBox && code <= 0xDA) {
    return box_glyph(kBoxArms[static_cast<std::size_t>(code - kFirstBox)]);
  }
  if (code >= 0xDB && code <= 0xDF) return block_glyph(code);
  if (code == 0xF4 || code == 0xF5) return integral_half(code);
  return std::nullopt;
}

}  // namespace veskarod::tileset
