#pragma once
// The records of the animated GIF control: what the reader takes from a file,
// the caps that keep a malformed file from costing more than they allow, and the
// composed picture that the window draws.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vq::gif {

// The bytes of an image file. A property that holds "a picture" holds these, or
// none (std::nullopt).
using GifBytes = std::vector<std::uint8_t>;
using GifPictureBytes = std::optional<GifBytes>;

// One frame as the file describes it.
struct GifFrame {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Delay = 0;         // milliseconds: the graphic control extension's delay × 10
  std::int32_t PaletteIndex = 0;  // 0 the global colour table, k the k-th local table
  std::int32_t Start = 0;         // file position of the frame's first byte (its extension or descriptor)
  std::uint8_t TransIndex = 0;    // transparent colour index, when TransFlag is 1
  std::uint8_t TransFlag = 0;
  std::uint8_t Disposal = 0;      // 0..3
};

// Where a frame's image bytes lie in the file: from the image descriptor's 0x2C up
// to and including the terminator of its data (which may reach past the end of a
// cut-off file).
struct GifBlockEntry {
  std::int32_t Length = 0;
  std::int32_t Start = 0;
};

struct GifInfo {
  std::int32_t Width = 0;   // the frames' extent from the origin
  std::int32_t Height = 0;
  std::int32_t Loops = 0;   // 0 = for ever
  float ScaleX = 0.0f;      // drawing scale; 1.0 = none
  float ScaleY = 0.0f;
};

// A colour table: entries 0..255 are 0x00RRGGBB, entry 256 is the colour count and
// the entries beyond the count are 0.
using GifPalette = std::array<std::uint32_t, 257>;
inline constexpr std::size_t kPaletteCount = 256;

// Caps on what a file may make the control allocate. Sizes are checked in 64-bit
// arithmetic before anything is allocated.
struct GifLimits {
  std::uint64_t InputBytes = 64ull << 20;     // a larger file is not read, a larger array or download fails
  std::int32_t Frames = 32767;                // the walk stops at this many frames
  std::uint64_t ImagePixels = 16ull << 20;    // m_Info.Width × m_Info.Height
  std::uint64_t TotalPixels = 128ull << 20;   // all frames' pixels together
};

// ((bits × width + 31) with the low five bits cleared) ÷ 8: the row size of a DIB.
inline std::int64_t BytesPerScanLine(std::int32_t bits, std::int32_t width) {
  return ((static_cast<std::int64_t>(bits) * width + 31) & ~std::int64_t{31}) / 8;
}

// A composed picture as the window draws it: 32-bit colours in top-down rows
// (0x00RRGGBB, which in memory is a 32-bit DIB row: blue, green, red, 0) and a
// 1-bit see-through mask in top-down DIB rows, most significant bit first, 1 =
// see-through. Every see-through pixel's colour is 0 (black), so that the colours
// can be ORed over a target that the mask has cleared.
struct GifPicture {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint32_t> Colors;
  std::vector<std::uint8_t> Mask;

  std::int64_t MaskStride() const { return BytesPerScanLine(1, Width); }
  // Makes the picture width × height, all of it see-through.
  void Reset(std::int32_t width, std::int32_t height);
  void Clear();
  bool SeeThrough(std::int32_t x, std::int32_t y) const {
    return (Mask[static_cast<std::size_t>(y * MaskStride() + x / 8)] >> (7 - x % 8)) & 1;
  }
  std::uint32_t Color(std::int32_t x, std::int32_t y) const {
    return Colors[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
  }
  void SetOpaque(std::int32_t x, std::int32_t y, std::uint32_t color) {
    Colors[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)] = color;
    Mask[static_cast<std::size_t>(y * MaskStride() + x / 8)] &= static_cast<std::uint8_t>(~(0x80u >> (x % 8)));
  }
  void SetSeeThrough(std::int32_t x, std::int32_t y) {
    Colors[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)] = 0;
    Mask[static_cast<std::size_t>(y * MaskStride() + x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
  }
};

// A destination rectangle (x, y, width, height) in the control's pixels.
struct GifRect {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool operator==(const GifRect&) const = default;
};

}  // namespace vq::gif
