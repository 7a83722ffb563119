// The reader and the frame builder: the file's blocks become the frame table, the
// colour tables and the image's extent, and each frame is decoded once into its
// colour indices.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "controls/gif/GIF.h"
#include "controls/gif/GifLzw.h"

namespace vq::gif {
namespace {

// The walk's read error ("ReadGifFile", "End of File", number 53): the readers
// throw it and ParseGif alone catches it, keeping the frames accepted so far.
struct ReadGifFileError {};

bool IsGifSignature(std::span<const std::uint8_t> six) {
  std::string text(six.begin(), six.end());
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text == "gif89a" || text == "gif87a";
}

}  // namespace

bool HasGifSignature(std::span<const std::uint8_t> bytes) { return bytes.size() >= 6 && IsGifSignature(bytes.first(6)); }

std::int32_t GIF::LoadGif() {
  ++m_LoadSerial;
  ClearGif();
  m_Info = GifInfo{};
  std::int32_t result = 0;
  if (!m_GifData.empty() && m_GifData.size() <= m_Limits.InputBytes) {
    for (std::size_t i = 0; i < m_Pow2.size(); ++i) m_Pow2[i] = std::int32_t{1} << i;
    const std::int32_t n = ParseGif();
    if (n > 0 && WithinLimits()) {
      m_Scratch.clear();
      m_Pos = 0;
      bool first = true;
      if (BuildNextFrame(first)) {
        if (m_Host.UserMode() && n == 1) Refresh();
        result = n;
      }
    }
  }
  if (result == 0) {
    m_GifData.clear();
    ClearGif();
    m_Info = GifInfo{};
  }
  return result;
}

// The caps, checked on the frame table before anything is decoded, and the empty
// image: a file whose frames all have no width, or all no height, shows nothing.
bool GIF::WithinLimits() const {
  const auto w = static_cast<std::uint64_t>(m_Info.Width);
  const auto h = static_cast<std::uint64_t>(m_Info.Height);
  if (w * h > m_Limits.ImagePixels) return false;
  std::uint64_t total = 0;
  bool anyWidth = false, anyHeight = false;
  for (const auto& f : m_Frames) {
    total += static_cast<std::uint64_t>(f.Width) * static_cast<std::uint64_t>(f.Height);
    anyWidth |= f.Width > 0;
    anyHeight |= f.Height > 0;
  }
  return total <= m_Limits.TotalPixels && anyWidth && anyHeight;
}

void GIF::ClearGif() {
  SetAnimationTimer(0);
  m_Frames.clear();
  m_PlayState = 0;
  m_CurrentFrame = 0;
  m_Pos = 0;
  m_Canvas.Clear();
  m_HasCanvas = false;
  m_FramePicture.Clear();
  m_Saved.Clear();
  m_SavedRect = {};
  m_ComposedFrame = 0;
  m_Indices.clear();
  m_Palettes.clear();
  m_Blocks.clear();
  m_Pow2 = {};
  m_PaletteIndex = 0;
  m_TimerMode = 0;
}

std::uint8_t GIF::ReadByte() {
  if (m_Pos >= m_GifData.size()) throw ReadGifFileError{};
  return m_GifData[m_Pos++];
}

std::uint32_t GIF::ReadWord() {
  if (m_Pos + 1 >= m_GifData.size()) throw ReadGifFileError{};
  const std::uint32_t word = m_GifData[m_Pos] | (static_cast<std::uint32_t>(m_GifData[m_Pos + 1]) << 8);
  m_Pos += 2;
  return word;
}

// n zero bytes in m_Scratch, then the n bytes at m_Pos when they all exist;
// otherwise nothing is read and m_Pos stays.
void GIF::ReadBytes(std::int32_t n) {
  if (n <= 0) throw ReadGifFileError{};
  m_Scratch.assign(static_cast<std::size_t>(n), 0);
  if (m_Pos + static_cast<std::size_t>(n) > m_GifData.size()) return;
  std::memcpy(m_Scratch.data(), m_GifData.data() + m_Pos, static_cast<std::size_t>(n));
  m_Pos += static_cast<std::size_t>(n);
}

// Skips data sub-blocks up to and past their terminator. A cut-off last sub-block
// leaves m_Pos beyond the end.
void GIF::SkipSubBlocks() {
  while (m_Pos < m_GifData.size()) {
    const std::uint8_t s = m_GifData[m_Pos];
    if (s == 0) break;
    m_Pos += static_cast<std::size_t>(s) + 1;
  }
  m_Pos += 1;
}

// 2^bits colour triples into column `index`; the table must end before the file's
// last byte.
void GIF::ReadColorTable(std::int32_t index, std::int32_t bits) {
  if (m_Palettes.size() <= static_cast<std::size_t>(index)) m_Palettes.resize(static_cast<std::size_t>(index) + 1, GifPalette{});
  const std::int32_t count = m_Pow2[static_cast<std::size_t>(bits)];
  if (m_Pos + 3 * static_cast<std::size_t>(count) >= m_GifData.size()) throw ReadGifFileError{};
  auto& table = m_Palettes[static_cast<std::size_t>(index)];
  for (std::int32_t k = 0; k < count; ++k) {
    const std::uint8_t* rgb = m_GifData.data() + m_Pos;
    table[static_cast<std::size_t>(k)] = (static_cast<std::uint32_t>(rgb[0]) << 16) | (static_cast<std::uint32_t>(rgb[1]) << 8) | rgb[2];
    m_Pos += 3;
  }
  table[kPaletteCount] = static_cast<std::uint32_t>(count);
}

std::int32_t GIF::ParseGif() {
  m_Blocks.clear();
  m_Frames.clear();
  m_Pos = 0;
  std::int32_t counter = 0;
  bool globalTable = false;
  GifFrame R{};
  try {
    ReadBytes(6);
    if (!IsGifSignature(m_Scratch)) return 0;
    m_Pos = 10;  // the logical screen's width and height are not used
    const std::uint8_t packed = ReadByte();
    m_Pos = 13;
    if (packed & 0x80) {
      m_PaletteIndex = 0;
      ReadColorTable(0, (packed & 7) + 1);
      globalTable = true;
    }
    for (bool walking = true; walking;) {
      switch (ReadByte()) {
        case 0x00:  // stray zero bytes between blocks
          break;
        case 0x21:
          switch (ReadByte()) {
            case 0xFF: {
              ReadBytes(ReadByte());
              std::string id(m_Scratch.begin(), m_Scratch.end());
              for (auto& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
              if (id == "NETSCAPE2.0") {
                if (ReadByte() == 3) {
                  m_Pos += 1;  // the sub-block's first byte is not used
                  m_Info.Loops = static_cast<std::int32_t>(ReadWord());
                } else {
                  m_Pos -= 1;
                }
              }
              SkipSubBlocks();
              break;
            }
            case 0xF9: {
              R = GifFrame{};
              R.Start = static_cast<std::int32_t>(m_Pos) - 2;
              ReadByte();  // the block size
              const std::uint8_t p = ReadByte();
              R.Disposal = static_cast<std::uint8_t>((p >> 2) & 7);
              if ((R.Disposal == 3 && counter == 0) || R.Disposal > 3) R.Disposal = 0;
              R.Delay = static_cast<std::int32_t>(ReadWord()) * 10;
              R.TransFlag = p & 1;
              if (R.TransFlag == 1) {
                R.TransIndex = ReadByte();
              } else {
                m_Pos = static_cast<std::size_t>(R.Start) + 7;
              }
              SkipSubBlocks();
              break;
            }
            default:  // comments, plain text and the like
              SkipSubBlocks();
              break;
          }
          break;
        case 0x2C: {
          GifBlockEntry block;
          block.Start = static_cast<std::int32_t>(m_Pos) - 1;
          if (R.Start == 0) R.Start = block.Start;
          R.Left = static_cast<std::int32_t>(ReadWord());
          R.Top = static_cast<std::int32_t>(ReadWord());
          R.Width = static_cast<std::int32_t>(ReadWord());
          R.Height = static_cast<std::int32_t>(ReadWord());
          const std::uint8_t p = ReadByte();
          if (p & 0x80) {
            R.PaletteIndex = m_PaletteIndex + 1;
            ReadColorTable(R.PaletteIndex, (p & 7) + 1);
            m_PaletteIndex = R.PaletteIndex;
          } else if (!globalTable) {
            m_Frames.clear();
            m_Blocks.clear();
            return 0;  // a frame with no colour table at all refuses the whole file
          }
          ReadByte();  // the LZW minimum code size, read by the decoder
          SkipSubBlocks();
          block.Length = static_cast<std::int32_t>(m_Pos - static_cast<std::size_t>(block.Start));
          if (block.Length >= 3) {
            if (counter >= m_Limits.Frames) {
              walking = false;
              break;
            }
            ++counter;
            m_Frames.push_back(R);
            m_Blocks.push_back(block);
            m_Info.Width = std::max(m_Info.Width, R.Left + R.Width);
            m_Info.Height = std::max(m_Info.Height, R.Top + R.Height);
          }
          R = GifFrame{};
          break;
        }
        default:  // the trailer, or a byte that starts no block: the end
          walking = false;
          break;
      }
    }
  } catch (const ReadGifFileError&) {
    // The walk stops here; the frames accepted so far stay.
  }
  return counter;
}

std::span<const std::uint8_t> GIF::FramePixels(std::int32_t i) const {
  if (i < 1 || static_cast<std::size_t>(i) > m_Indices.size()) return {};
  return m_Indices[static_cast<std::size_t>(i - 1)];
}

// Decodes frame i from its image descriptor: the packed byte says whether a local
// table follows and whether the rows are interlaced; the LZW data comes after.
// Only bytes of the file are read, so a frame cut off by the end keeps what its
// data held.
void GIF::DecodeFrame(std::int32_t i) {
  const GifFrame& f = Frame(i);
  const GifBlockEntry& block = m_Blocks[static_cast<std::size_t>(i - 1)];
  auto& pixels = m_Indices[static_cast<std::size_t>(i - 1)];
  pixels.assign(static_cast<std::size_t>(f.Width) * static_cast<std::size_t>(f.Height), 0);
  if (pixels.empty()) return;
  const std::size_t start = static_cast<std::size_t>(block.Start);
  const std::size_t end = std::min(m_GifData.size(), start + static_cast<std::size_t>(block.Length));
  const std::uint8_t packed = m_GifData[start + 9];
  std::size_t data = start + 10;
  if (packed & 0x80) data += 3 * static_cast<std::size_t>(m_Pow2[static_cast<std::size_t>((packed & 7) + 1)]);
  if (data >= end) return;
  DecodeGifImage(std::span(m_GifData).subspan(data, end - data), f.Width, f.Height, (packed & 0x40) != 0,
                 pixels.data());
}

bool GIF::BuildNextFrame(bool& first) {
  const bool runTime = m_Host.UserMode();
  const auto count = static_cast<std::int32_t>(m_Frames.size());
  std::int32_t from = 2;
  std::int32_t to = count;
  if (first) {
    // There is a canvas unless only frame 1 is shown (design time, one frame) or
    // every frame clears its own area (disposal 2).
    const bool allDisposeToBackground =
        std::all_of(m_Frames.begin(), m_Frames.end(), [](const GifFrame& f) { return f.Disposal == 2; });
    m_HasCanvas = runTime && count > 1 && !allDisposeToBackground;
    if (m_HasCanvas) CreateCanvas();
    m_Indices.assign(static_cast<std::size_t>(count), {});
    from = 1;
    to = 1;
  }
  for (std::int32_t i = from; i <= to; ++i) DecodeFrame(i);

  if (from == 1) {
    m_CurrentFrame = 1;
    ShowFrame(1);
    std::int32_t w = m_Host.InnerWidth();
    std::int32_t h = m_Host.InnerHeight();
    CalcStretch(w, h, m_Info.ScaleX, m_Info.ScaleY);
    if (runTime && m_DelayAnimation != 0) {
      if (count >= 2) {
        SetAnimationTimer(kTimerBuild);
      } else {
        first = false;  // nothing left to build: finish now, with no build tick
      }
    } else if (runTime) {
      bool later = false;
      BuildNextFrame(later);
    } else {
      first = false;
    }
  }

  if (!first) {
    m_Blocks.clear();
    m_Pow2 = {};
    if (runTime) {
      m_GifData.clear();
      m_GifData.shrink_to_fit();
      if ((m_DelayAnimation & 2) == 0) SetAnimationTimer(kTimerAnimation);
    }
  }
  return true;
}

}  // namespace vq::gif
