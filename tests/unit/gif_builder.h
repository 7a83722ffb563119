/*
 * Builds GIF byte streams for tests. The constructor writes the signature, the logical screen and
 * an optional global table; each chained call (Loop, Control, Image, ImageData, Raw) then appends
 * one block to the public bytes and returns the builder, so the blocks land in call order. Image
 * picks a minimum code size, reorders rows with Interlace when asked and hands the indices to
 * Compress, whose codes PackCodes puts into sub-blocks; ImageData and Raw place hand-made bytes as
 * they stand. No call checks the order or the values of the blocks.
 */
#pragma once
// Writes GIF files for tests, block by block, with a plain LZW compressor of its
// own, and packs hand-chosen code sequences for the decoder's cases.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vq::gif::testing {

using Bytes = std::vector<std::uint8_t>;

// Codes of given widths, least significant bit first, in data sub-blocks of up
// to 255 bytes, with the terminator. The minimum code size byte comes first.
inline Bytes PackCodes(int minCodeSize, const std::vector<std::pair<int, int>>& codesAndWidths, bool terminator = true) {
  Bytes data;
  // acc holds bits not yet written, count how many; new codes go above them, least significant bit
  // first.
  std::uint32_t acc = 0;
  int count = 0;
  for (const auto& [code, width] : codesAndWidths) {
    acc |= static_cast<std::uint32_t>(code) << count;
    count += width;
    // Each full byte is flushed. Codes 4, 5 and 7 at width 3 give acc 4, then 44, then 492 with
    // count 9; byte 236 is written and acc becomes 1 with count 1.
    while (count >= 8) {
      data.push_back(static_cast<std::uint8_t>(acc & 0xFF));
      acc >>= 8;
      count -= 8;
    }
  }
  // The leftover bits form a last byte whose high bits are zero; in the example above that byte is
  // 1.
  if (count > 0) data.push_back(static_cast<std::uint8_t>(acc & 0xFF));
  Bytes out{static_cast<std::uint8_t>(minCodeSize)};
  // Each sub-block is its length byte and up to 255 data bytes: 600 data bytes become blocks of
  // 255, 255 and 90.
  for (std::size_t i = 0; i < data.size(); i += 255) {
    const std::size_t n = std::min<std::size_t>(255, data.size() - i);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(i), data.begin() + static_cast<std::ptrdiff_t>(i + n));
  }
  if (terminator) out.push_back(0);
  return out;
}

// The indices compressed with LZW as GIF wants it, the minimum code size first.
inline Bytes Compress(const std::vector<std::uint8_t>& indices, int minCodeSize) {
  std::vector<std::pair<int, int>> codes;
  // The clear code is 1 << minCodeSize, the end code the one after it, and new table entries start
  // two above clear.
  const int clear = 1 << minCodeSize;
  int width = minCodeSize + 1;
  int next = clear + 2;
  std::map<std::pair<int, int>, int> table;
  // The stream always opens with a clear code; empty indices give only clear and end.
  codes.emplace_back(clear, width);
  if (!indices.empty()) {
    int prefix = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
      const int c = indices[i];
      // The prefix grows while the pair (prefix code, next index) is already in the table.
      const auto it = table.find({prefix, c});
      if (it != table.end()) {
        prefix = it->second;
        continue;
      }
      codes.emplace_back(prefix, width);
      // With all 4096 codes used, a clear is written at the current width and the table, width and
      // next code start over instead of adding an entry.
      if (next == 4096) {
        codes.emplace_back(clear, width);
        table.clear();
        width = minCodeSize + 1;
        next = clear + 2;
      } else {
        table[{prefix, c}] = next++;
        // The width grows once next passes 1 << width, up to 12: with minCodeSize 2 it stays 3
        // until code 8 is assigned (next 9), then becomes 4.
        if (next > (1 << width) && width < 12) ++width;
      }
      prefix = c;
    }
    codes.emplace_back(prefix, width);
  }
  // The end code is written at whatever width is current after the last code.
  codes.emplace_back(clear + 1, width);
  return PackCodes(minCodeSize, codes);
}

// Smallest bits, at least 1, whose power of two holds the colours: 2 colours give 1, 3 or 4 give
// 2, 5 give 3.
inline int TableBits(std::size_t colours) {
  int bits = 1;
  while ((std::size_t{1} << bits) < colours) ++bits;
  return bits;
}

// Rows of an image in the order an interlaced file stores them.
inline std::vector<std::uint8_t> Interlace(const std::vector<std::uint8_t>& indices, int width, int height) {
  std::vector<std::uint8_t> out;
  // Pass start row and step: rows 0, 8, …, then 4, 12, …, then 2, 6, …, then the odd rows; a
  // height of 5 gives rows 0, 4, 2, 1, 3. indices must hold width × height values.
  const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
  for (const auto& p : passes) {
    for (int r = p[0]; r < height; r += p[1]) {
      out.insert(out.end(), indices.begin() + static_cast<std::ptrdiff_t>(r) * width,
                 indices.begin() + static_cast<std::ptrdiff_t>(r + 1) * width);
    }
  }
  return out;
}

class GifBuilder {
 public:
  // Colours are 0x00RRGGBB; an empty global table writes none.
  explicit GifBuilder(int screenWidth = 0, int screenHeight = 0, const std::vector<std::uint32_t>& globalTable = {},
                      const std::string& signature = "GIF89a") {
    Append(signature);
    Word(screenWidth);
    Word(screenHeight);
    // With no global table the packed byte, the background index and the aspect byte are all zero.
    if (globalTable.empty()) {
      bytes.insert(bytes.end(), {0x00, 0x00, 0x00});
    } else {
      const int bits = TableBits(globalTable.size());
      // 0x80 flags the table and the low three bits hold bits − 1, the size field of the table
      // written next.
      bytes.insert(bytes.end(), {static_cast<std::uint8_t>(0x80 | (bits - 1)), 0x00, 0x00});
      Table(globalTable, bits);
    }
  }

  // Writes an application extension named NETSCAPE2.0 whose sub-block holds 1 and a 16-bit repeat
  // count; sizes above 3 are padded with zero bytes after the count.
  GifBuilder& Loop(int count, int subBlockSize = 3) {
    bytes.insert(bytes.end(), {0x21, 0xFF, 0x0B});
    Append("NETSCAPE2.0");
    bytes.push_back(static_cast<std::uint8_t>(subBlockSize));
    bytes.push_back(1);
    Word(count);
    for (int i = 3; i < subBlockSize; ++i) bytes.push_back(0);
    bytes.push_back(0);
    return *this;
  }

  GifBuilder& Control(int disposal, int delayCentiseconds, std::optional<int> transparent = std::nullopt) {
    bytes.insert(bytes.end(), {0x21, 0xF9, 0x04});
    // Disposal sits above the two low bits and bit 0 flags transparency; without a transparent
    // index, 0 is written in its place.
    bytes.push_back(static_cast<std::uint8_t>((disposal << 2) | (transparent ? 1 : 0)));
    Word(delayCentiseconds);
    bytes.push_back(static_cast<std::uint8_t>(transparent.value_or(0)));
    bytes.push_back(0);
    return *this;
  }

  // One image; its indices top row first. A non-empty local table is written
  // with the descriptor.
  GifBuilder& Image(int left, int top, int width, int height, const std::vector<std::uint8_t>& indices,
                    const std::vector<std::uint32_t>& localTable = {}, bool interlaced = false, int minCodeSize = 0) {
    bytes.push_back(0x2C);
    Word(left);
    Word(top);
    Word(width);
    Word(height);
    // 0x40 flags the image as interlaced; a local table adds 0x80 and its size field as in the
    // constructor.
    std::uint8_t packed = interlaced ? 0x40 : 0x00;
    int bits = 0;
    if (!localTable.empty()) {
      bits = TableBits(localTable.size());
      packed |= static_cast<std::uint8_t>(0x80 | (bits - 1));
    }
    bytes.push_back(packed);
    if (!localTable.empty()) Table(localTable, bits);
    // Zero asks for a derived size: the largest index, read as at least 1, sets the bits, never
    // fewer than 2, so largest index 1 gives 2 and 5 gives 3.
    if (minCodeSize == 0) {
      int maxIndex = 1;
      for (auto i : indices) maxIndex = std::max<int>(maxIndex, i);
      minCodeSize = std::max(2, TableBits(static_cast<std::size_t>(maxIndex) + 1));
    }
    // An interlaced image has its rows reordered pass by pass before compression, so the given
    // indices stay top row first.
    const Bytes data = Compress(interlaced ? Interlace(indices, width, height) : indices, minCodeSize);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return *this;
  }

  // An image whose data are given as they stand (minimum code size first).
  GifBuilder& ImageData(int left, int top, int width, int height, const Bytes& data, std::uint8_t packed = 0) {
    bytes.push_back(0x2C);
    Word(left);
    Word(top);
    Word(width);
    Word(height);
    bytes.push_back(packed);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return *this;
  }

  GifBuilder& Raw(const Bytes& raw) {
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    return *this;
  }
  GifBuilder& Trailer() {
    bytes.push_back(0x3B);
    return *this;
  }
  // Appends the trailer to the builder's own bytes on every call, then returns a copy of them.
  Bytes Done() {
    Trailer();
    return bytes;
  }

  Bytes bytes;

 private:
  void Append(const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
  // Little-endian, keeping only the low 16 bits of v.
  void Word(int v) {
    bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  // Writes all 1 << bits entries, padding missing colours with black, each entry as R, G, B taken
  // from 0x00RRGGBB.
  void Table(const std::vector<std::uint32_t>& colours, int bits) {
    for (std::size_t k = 0; k < (std::size_t{1} << bits); ++k) {
      const std::uint32_t c = k < colours.size() ? colours[k] : 0;
      bytes.insert(bytes.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    }
  }
};

}  // namespace vq::gif::testing
