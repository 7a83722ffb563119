// Composition and the drawing plan: the canvas follows the frames shown, with
// each frame's disposal and transparency; mirroring and the stretch geometry are
// applied here, at output.
#include <algorithm>
#include <cmath>

#include "controls/gif/GIF.h"

namespace vq::gif {
namespace {

// The nearest whole number, a half going to the even neighbour.
std::int32_t Nearest(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

}  // namespace

void GifPicture::Reset(std::int32_t width, std::int32_t height) {
  Width = width;
  Height = height;
  Colors.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  Mask.assign(static_cast<std::size_t>(MaskStride() * height), 0xFF);
}

void GifPicture::Clear() {
  Width = Height = 0;
  Colors = {};
  Mask = {};
}

void GIF::CreateCanvas() { m_Canvas.Reset(m_Info.Width, m_Info.Height); }

// Where frame i stands as shown: mirrored horizontally the left edge becomes
// Width − (Left + Width), vertically the top edge the same with the heights.
GifRect GIF::ShownRect(std::int32_t frameIndex) const {
  const GifFrame& f = Frame(frameIndex);
  GifRect r{f.Left, f.Top, f.Width, f.Height};
  if (m_Mirrored & 1) r.X = m_Info.Width - (f.Left + f.Width);
  if (m_Mirrored & 2) r.Y = m_Info.Height - (f.Top + f.Height);
  return r;
}

// Frame i's opaque pixels over `target` at (left, top), flipped as m_Mirrored
// says. Colours come from the frame's own table; an index at or above its count
// is black; the transparent index leaves the target as it is, whatever the count.
void GIF::DrawFrameOnCanvas(std::int32_t frameIndex, GifPicture& target, std::int32_t left, std::int32_t top) const {
  const GifFrame& f = Frame(frameIndex);
  const auto pixels = FramePixels(frameIndex);
  if (pixels.size() != static_cast<std::size_t>(f.Width) * static_cast<std::size_t>(f.Height)) return;
  const GifPalette& table = m_Palettes[static_cast<std::size_t>(f.PaletteIndex)];
  std::array<std::uint32_t, 256> colors{};
  std::copy_n(table.begin(), std::min<std::uint32_t>(table[kPaletteCount], 256), colors.begin());
  const bool flipX = (m_Mirrored & 1) != 0;
  const bool flipY = (m_Mirrored & 2) != 0;
  for (std::int32_t y = 0; y < f.Height; ++y) {
    const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(flipY ? f.Height - 1 - y : y) * f.Width;
    for (std::int32_t x = 0; x < f.Width; ++x) {
      const std::uint8_t index = row[flipX ? f.Width - 1 - x : x];
      if (f.TransFlag == 1 && index == f.TransIndex) continue;
      target.SetOpaque(left + x, top + y, colors[index]);
    }
  }
}

// The canvas around one frame. Before it: frame 1 starts a pass on an empty,
// see-through canvas, and a "restore previous" frame (disposal 3) saves its area,
// see-through bits included. After it: disposal 2 makes its area see-through and
// disposal 3 puts the saved area back.
void GIF::ApplyDisposal(std::int32_t frameIndex, bool afterDrawing) {
  const GifFrame& f = Frame(frameIndex);
  const GifRect r = ShownRect(frameIndex);
  if (!afterDrawing) {
    if (frameIndex == 1) m_Canvas.Reset(m_Info.Width, m_Info.Height);
    if (f.Disposal == 3) {
      m_SavedRect = r;
      m_Saved.Reset(r.Width, r.Height);
      for (std::int32_t y = 0; y < r.Height; ++y) {
        for (std::int32_t x = 0; x < r.Width; ++x) {
          if (!m_Canvas.SeeThrough(r.X + x, r.Y + y)) m_Saved.SetOpaque(x, y, m_Canvas.Color(r.X + x, r.Y + y));
        }
      }
    }
    return;
  }
  if (f.Disposal == 2) {
    for (std::int32_t y = 0; y < r.Height; ++y) {
      for (std::int32_t x = 0; x < r.Width; ++x) m_Canvas.SetSeeThrough(r.X + x, r.Y + y);
    }
  } else if (f.Disposal == 3 && m_SavedRect == r && m_Saved.Width == r.Width && m_Saved.Height == r.Height) {
    for (std::int32_t y = 0; y < r.Height; ++y) {
      for (std::int32_t x = 0; x < r.Width; ++x) {
        if (m_Saved.SeeThrough(x, y)) {
          m_Canvas.SetSeeThrough(r.X + x, r.Y + y);
        } else {
          m_Canvas.SetOpaque(r.X + x, r.Y + y, m_Saved.Color(x, y));
        }
      }
    }
  }
}

// Makes frameIndex the frame that the paint handler draws. With a canvas the
// frames are composed once each and in order: from the last one composed, or from
// frame 1 when the animation went back to it.
void GIF::ShowFrame(std::int32_t frameIndex) {
  if (!m_HasCanvas) {
    const GifFrame& f = Frame(frameIndex);
    m_FramePicture.Reset(f.Width, f.Height);
    DrawFrameOnCanvas(frameIndex, m_FramePicture, 0, 0);
    m_ComposedFrame = frameIndex;
    return;
  }
  if (frameIndex == m_ComposedFrame) return;
  std::int32_t k = frameIndex < m_ComposedFrame ? 0 : m_ComposedFrame;
  while (k < frameIndex) {
    if (k >= 1) ApplyDisposal(k, true);
    ++k;
    ApplyDisposal(k, false);
    const GifRect r = ShownRect(k);
    DrawFrameOnCanvas(k, m_Canvas, r.X, r.Y);
  }
  m_ComposedFrame = frameIndex;
}

void GIF::ComposeCurrentFrame() {
  if (m_CurrentFrame != 0) ShowFrame(m_CurrentFrame);
}

// A new orientation: what is shown is composed again from frame 1, flipped the
// new way, so the canvas stays as if every frame had been shown so.
void GIF::ApplyMirror() {
  m_ComposedFrame = 0;
  ComposeCurrentFrame();
}

// The drawing scale and the size the control should take, from its inner size:
//   0  no scaling; the control never shows more than the image
//   1  proportional fit, enlarging too; the control shrinks to the scaled image
//   2  each direction scaled to fill the control
//   3  as 1, never enlarging
//   4  no scaling; the control takes the image's size
// Any other value behaves as 1.
void GIF::CalcStretch(std::int32_t& width, std::int32_t& height, float& scaleX, float& scaleY) const {
  if (m_CurrentFrame == 0) return;
  const double W = m_Info.Width;
  const double H = m_Info.Height;
  switch (m_Stretch) {
    case 0:
      scaleX = scaleY = 1.0f;
      width = std::min(width, m_Info.Width);
      height = std::min(height, m_Info.Height);
      break;
    case 2:
      scaleX = static_cast<float>(width / W);
      scaleY = static_cast<float>(height / H);
      break;
    case 3:
    case 1:
    default: {
      double scale = std::min(width / W, height / H);
      if (m_Stretch == 3) scale = std::min(1.0, scale);
      scaleX = scaleY = static_cast<float>(scale);
      width = Nearest(static_cast<double>(scaleX) * W);
      height = Nearest(static_cast<double>(scaleY) * H);
      break;
    }
    case 4:
      scaleX = scaleY = 1.0f;
      width = m_Info.Width;
      height = m_Info.Height;
      break;
  }
}

// Draws what was composed for the frame on screen: the whole canvas at (0, 0) and
// the image's scaled size, or without a canvas the frame alone at its scaled
// place. Any scale but 1.0 stretches.
bool GIF::PaintFrame(std::int32_t frameIndex, IGifSurface& hdc) const {
  if (frameIndex == 0) return false;
  const double sx = m_Info.ScaleX;
  const double sy = m_Info.ScaleY;
  const bool stretch = m_Info.ScaleX != 1.0f || m_Info.ScaleY != 1.0f;
  if (m_HasCanvas) {
    hdc.DrawFrame(m_Canvas, stretch, {0, 0, Nearest(sx * m_Info.Width), Nearest(sy * m_Info.Height)});
  } else {
    const GifRect r = ShownRect(frameIndex);
    hdc.DrawFrame(m_FramePicture, stretch,
                  {Nearest(sx * r.X), Nearest(sy * r.Y), Nearest(sx * r.Width), Nearest(sy * r.Height)});
  }
  return true;
}

}  // namespace vq::gif
