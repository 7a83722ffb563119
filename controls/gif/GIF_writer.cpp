// The writer: one frame as a complete one-frame GIF89a file, its colour indices
// as the frame is shown (mirrored when Mirrored says so), compressed with GIF's
// variable-width LZW code.
#include <algorithm>
#include <cstring>

#include "controls/gif/GIF.h"

namespace vq::gif {
namespace {

constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kMaxCode = 4096;
constexpr int kTableSize = 5003;  // a prime above 4096
constexpr std::size_t kSubBlock = 254;

// Packs codes least significant bit first into data sub-blocks of 254 bytes.
class OutputCode {
 public:
  explicit OutputCode(GifBytes& out) : out_(out) {}

  // Appends one code of the current width.
  void operator()(int code) {
    accumulator_ |= static_cast<std::uint32_t>(code) << bitCount_;
    bitCount_ += width;
    while (bitCount_ >= 8) {
      block_[blockPosition_++] = static_cast<std::uint8_t>(accumulator_ & 0xFF);
      accumulator_ >>= 8;
      bitCount_ -= 8;
      if (blockPosition_ == kSubBlock) WriteBlock();
    }
  }

  // Writes what is pending: the last partial byte and the last sub-block.
  void Flush() {
    if (bitCount_ != 0) {
      block_[blockPosition_++] = static_cast<std::uint8_t>(accumulator_ & 0xFF);
      accumulator_ = 0;
      bitCount_ = 0;
      if (blockPosition_ == kSubBlock) WriteBlock();
    }
    if (blockPosition_ > 0) WriteBlock();
  }

  int width = 9;

 private:
  void WriteBlock() {
    out_.push_back(static_cast<std::uint8_t>(blockPosition_));
    out_.insert(out_.end(), block_.begin(), block_.begin() + static_cast<std::ptrdiff_t>(blockPosition_));
    blockPosition_ = 0;
  }

  GifBytes& out_;
  std::array<std::uint8_t, kSubBlock> block_{};
  std::size_t blockPosition_ = 0;
  std::uint32_t accumulator_ = 0;
  int bitCount_ = 0;
};

void PutWord(GifBytes& out, std::int32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

// The layout: "GIF89a", W, H, 0x87 (a global table of 256 entries), 0, 0; the
// frame's table padded with black to 256 entries; for a transparent frame only, a
// graphic control extension with its index (no delay); the image descriptor at
// (0, 0) with no local table, not interlaced; minimum code size 8; the data; 00 and
// the trailer 3B. A frame with no pixels gives none.
GifPictureBytes GIF::EncodeFrameAsPicture(std::int32_t i) const {
  if (i < 1 || static_cast<std::size_t>(i) > m_Frames.size()) return std::nullopt;
  const GifFrame& f = Frame(i);
  const auto pixels = FramePixels(i);
  const std::int32_t W = f.Width;
  const std::int32_t H = f.Height;
  if (W <= 0 || H <= 0 || pixels.size() != static_cast<std::size_t>(W) * static_cast<std::size_t>(H)) {
    return std::nullopt;
  }

  GifBytes out;
  out.reserve(static_cast<std::size_t>(W) * static_cast<std::size_t>(H) + 801);
  const char* signature = "GIF89a";
  out.insert(out.end(), signature, signature + 6);
  PutWord(out, W);
  PutWord(out, H);
  out.insert(out.end(), {0x87, 0x00, 0x00});
  const GifPalette& table = m_Palettes[static_cast<std::size_t>(f.PaletteIndex)];
  const std::uint32_t count = std::min<std::uint32_t>(table[kPaletteCount], 256);
  const std::size_t tableStart = out.size();
  out.resize(tableStart + 768, 0);
  for (std::uint32_t j = 0; j < count; ++j) {
    std::uint8_t* rgb = out.data() + tableStart + 3 * j;
    rgb[0] = static_cast<std::uint8_t>(table[j] >> 16);
    rgb[1] = static_cast<std::uint8_t>(table[j] >> 8);
    rgb[2] = static_cast<std::uint8_t>(table[j]);
  }
  if (f.TransFlag == 1) out.insert(out.end(), {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, f.TransIndex, 0x00});
  out.push_back(0x2C);
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, W);
  PutWord(out, H);
  out.push_back(0x00);
  out.push_back(8);

  // The string table: a key (pixel × 4096 + prefix) and its code per slot,
  // open addressing that steps backwards from the primary slot.
  std::vector<std::int32_t> keys(kTableSize);
  std::vector<std::int32_t> codes(kTableSize);
  auto emptyKeys = [&] { std::memset(keys.data(), 0xFF, keys.size() * sizeof(keys[0])); };  // every key -1
  emptyKeys();
  OutputCode output(out);
  int nextCode = kEndCode + 1;
  int largestCode = (1 << output.width) - 1;
  output(kClearCode);

  const bool flipX = (m_Mirrored & 1) != 0;
  const bool flipY = (m_Mirrored & 2) != 0;
  auto pixelAt = [&](std::int32_t x, std::int32_t y) {
    return pixels[static_cast<std::size_t>(flipY ? H - 1 - y : y) * W + static_cast<std::size_t>(flipX ? W - 1 - x : x)];
  };
  int prefix = pixelAt(0, 0);
  for (std::int32_t y = 0; y < H; ++y) {
    for (std::int32_t x = (y == 0 ? 1 : 0); x < W; ++x) {
      const int c = pixelAt(x, y);
      const std::int32_t key = c * 4096 + prefix;
      int slot = (c << 4) ^ prefix;
      bool found = keys[slot] == key;
      if (!found && keys[slot] != -1) {
        const int step = slot == 0 ? 1 : kTableSize - slot;
        do {
          slot -= step;
          if (slot < 0) slot += kTableSize;
          found = keys[slot] == key;
        } while (!found && keys[slot] != -1);
      }
      if (found) {
        prefix = codes[slot];
        continue;
      }
      output(prefix);
      prefix = c;
      codes[slot] = nextCode;
      keys[slot] = key;
      if (nextCode > largestCode) {
        if (nextCode == kMaxCode) {
          output(kClearCode);  // still at the full width
          emptyKeys();
          output.width = 9;
          nextCode = kEndCode;
        } else {
          ++output.width;
        }
        largestCode = (1 << output.width) - 1;
      }
      ++nextCode;
    }
  }
  output(prefix);
  output(kEndCode);
  output.Flush();
  out.push_back(0x00);
  out.push_back(0x3B);
  return out;
}

}  // namespace vq::gif
