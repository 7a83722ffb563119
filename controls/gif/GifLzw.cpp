#include "controls/gif/GifLzw.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vq::gif {
namespace {

constexpr int kMaxCodes = 4096;

// Reads codes least significant bit first from a chain of data sub-blocks.
class CodeReader {
 public:
  explicit CodeReader(std::span<const std::uint8_t> blocks) : data_(blocks) {}

  // The next code of `bits` bits, or -1 when the data has run out.
  int Next(int bits) {
    while (count_ < bits) {
      const int byte = NextByte();
      if (byte < 0) return -1;
      acc_ |= static_cast<std::uint32_t>(byte) << count_;
      count_ += 8;
    }
    const int code = static_cast<int>(acc_ & ((1u << bits) - 1));
    acc_ >>= bits;
    count_ -= bits;
    return code;
  }

 private:
  int NextByte() {
    if (left_ == 0) {
      if (ended_ || pos_ >= data_.size()) return -1;
      left_ = data_[pos_++];
      if (left_ == 0) {  // the terminator: no more data
        ended_ = true;
        return -1;
      }
    }
    if (pos_ >= data_.size()) return -1;  // a sub-block cut off by the end of the file
    --left_;
    return data_[pos_++];
  }

  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  std::size_t left_ = 0;
  bool ended_ = false;
  std::uint32_t acc_ = 0;
  int count_ = 0;
};

// Where the rows of an interlaced image go: passes of every 8th row from 0, every
// 8th from 4, every 4th from 2 and every 2nd from 1.
std::vector<std::int32_t> InterlacedRows(std::int32_t height) {
  std::vector<std::int32_t> rows;
  rows.reserve(static_cast<std::size_t>(height));
  constexpr std::array<std::array<int, 2>, 4> kPasses{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
  for (const auto& [first, step] : kPasses) {
    for (std::int32_t r = first; r < height; r += step) rows.push_back(r);
  }
  return rows;
}

}  // namespace

std::size_t DecodeGifImage(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                           bool interlaced, std::uint8_t* out) {
  if (width <= 0 || height <= 0 || data.empty()) return 0;
  const int minCodeSize = data[0];
  if (minCodeSize < 2 || minCodeSize > 8) return 0;

  const std::size_t total = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // An interlaced image is decoded in stream order and its rows moved afterwards.
  std::vector<std::uint8_t> streamOrder;
  std::uint8_t* target = out;
  if (interlaced && height > 1) {
    streamOrder.assign(total, 0);
    target = streamOrder.data();
  }

  // Each code's string: its prefix code, its last index, its first index and its
  // length, so that a string is written backwards straight into the output.
  std::array<std::uint16_t, kMaxCodes> prefix{};
  std::array<std::uint8_t, kMaxCodes> suffix{};
  std::array<std::uint8_t, kMaxCodes> first{};
  std::array<std::uint16_t, kMaxCodes> length{};
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  for (int c = 0; c < clear; ++c) {
    suffix[c] = first[c] = static_cast<std::uint8_t>(c);
    length[c] = 1;
  }

  CodeReader reader(data.subspan(1));
  int bits = minCodeSize + 1;
  int next = clear + 2;
  int previous = -1;
  std::size_t pos = 0;

  while (pos < total) {
    const int code = reader.Next(bits);
    if (code < 0 || code == end) break;
    if (code == clear) {
      bits = minCodeSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (previous < 0) {
      if (code >= clear) break;  // the first code after a clear must be an index
      target[pos++] = static_cast<std::uint8_t>(code);
      previous = code;
      continue;
    }
    if (code > next) break;

    // A code equal to the next free code stands for the previous string plus its
    // own first index.
    const bool special = code == next;
    const int known = special ? previous : code;
    const std::uint8_t lead = first[known];
    const std::size_t len = static_cast<std::size_t>(length[known]) + (special ? 1 : 0);
    const std::size_t room = total - pos;
    const std::size_t kept = std::min(len, room);
    // Walk the string from its end: skip the characters that do not fit.
    std::size_t i = len;
    if (special) {
      --i;
      if (i < kept) target[pos + i] = lead;
    }
    for (int c = known; i > 0; c = prefix[c]) {
      --i;
      if (i < kept) target[pos + i] = suffix[c];
    }
    pos += kept;

    if (next < kMaxCodes) {
      prefix[next] = static_cast<std::uint16_t>(previous);
      suffix[next] = lead;
      first[next] = first[previous];
      length[next] = static_cast<std::uint16_t>(length[previous] + 1);
      ++next;
      if (next == (1 << bits) && bits < 12) ++bits;
    }
    previous = code;
  }

  if (target != out) {
    const auto rows = InterlacedRows(height);
    const std::size_t w = static_cast<std::size_t>(width);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      std::copy_n(streamOrder.data() + k * w, w, out + static_cast<std::size_t>(rows[k]) * w);
    }
  }
  return pos;
}

}  // namespace vq::gif
