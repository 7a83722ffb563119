// The progress bar's styles 3 and 5 to 9. Each draws after the redraw has
// cleared the client area and before the percent text; L, R and B are the
// client rectangle's left, right and bottom, P the percentage they draw at
// (PercentDesenho: -100 to 100).
#include "update/ProgressBarXP.h"

namespace vq {

namespace {

constexpr std::uint32_t kBranco = 0xFFFFFF;
constexpr std::uint32_t kPreto = 0x000000;
constexpr std::uint32_t kPrata = 0xC0C0C0;

// Where the bar ends: nearest(largura * P / divisor + L).
std::int32_t FimDaBarra(double largura, std::int32_t P, double divisor, std::int32_t L) {
  return ArredondaXP(largura * P / divisor + L);
}

}  // namespace

// A flat bar in a light frame.
void ProgressBarXP::DrawStyle3(ListaDesenho& dc) {
  const RetanguloXP& c = m_ClientRect;
  FrameSolid(c, LightenColor(m_Color, 100), dc);
  m_BarRect = RetanguloXP{1, 1, FimDaBarra(static_cast<double>(c.Right) - c.Left, PercentDesenho(), 100, c.Left),
                          c.Bottom - 1};
  FillRectColor(m_BarRect, LightenColor(m_Color, 180), dc);
}

// A shaded trough, a bar shaded the other way and a line at the bar's end.
void ProgressBarXP::DrawStyle5(ListaDesenho& dc) {
  const RetanguloXP& c = m_ClientRect;
  const std::int32_t R = c.Right, B = c.Bottom;
  FrameSolid(c, LightenColor(m_Color, 10), dc);
  m_BarRect.Right = FimDaBarra(static_cast<double>(R) - c.Left, PercentDesenho(), 101, c.Left);
  DrawGradient(m_Color, LightenColor(m_Color, 100), 2, 2, R - 2, B - 5, dc, false);
  DrawGradient(LightenColor(m_Color, 250), m_Color, 3, 3, m_BarRect.Right, B - 6, dc, false);
  DrawLine(m_BarRect.Right, 2, m_BarRect.Right, B - 2, dc, LightenColor(m_Color, 25));
}

// A dark bar on black, from black at the left to a dimmed bar colour at its end.
void ProgressBarXP::DrawStyle6(ListaDesenho& dc) {
  const RetanguloXP& c = m_ClientRect;
  FrameSolid(c, MixColors(m_Color, kPreto, 200), dc);
  const std::uint32_t cor = LightenColor(MixColors(m_Color, kPreto, 100), 10);
  const std::int32_t X2 = FimDaBarra(static_cast<double>(c.Right) - c.Left - 5, PercentDesenho(), 100, c.Left);
  DrawGradient(kPreto, cor, 2, 2, X2, c.Bottom - 2, dc, true);
}

// A hatched bar between bump edges. The spaces between the hatch lines show the
// light background colour only while the device context's background mode is
// opaque: once a percent text has been drawn on it they show the cleared white.
void ProgressBarXP::DrawStyle7(ListaDesenho& dc) {
  const RetanguloXP& c = m_ClientRect;
  Acrescenta<desenho::Borda>(dc, c, kEdgeBump, kBfRect);
  m_BarRect = RetanguloXP{2, 2, FimDaBarra(static_cast<double>(c.Right) - c.Left, PercentDesenho(), 101, c.Left),
                          c.Bottom - 2};
  Acrescenta<desenho::Hachura>(dc, m_BarRect, static_cast<std::int16_t>(m_BrushStyle), TranslateColor(Color()),
                               LightenColor(m_Color, 140));
}

// The picture as a pattern over the bar, inside a sunken edge; without a
// picture only the edge.
void ProgressBarXP::DrawStyle8(ListaDesenho& dc) {
  const RetanguloXP& c = m_ClientRect;
  Acrescenta<desenho::Borda>(dc, c, kBdrSunkenOuter, kBfRect);
  if (m_Image == 0) return;
  m_BarRect.Right = FimDaBarra(static_cast<double>(c.Right) - c.Left, PercentDesenho(), 101, c.Left);
  Acrescenta<desenho::Padrao>(dc, 2, 2, m_BarRect.Right, c.Bottom - 4, m_Image);
}

// A glossy bar: a light upper half and a darker lower half over a silver
// trough, in the block family's grey frame.
void ProgressBarXP::DrawStyle9(ListaDesenho& dc) {
  const RetanguloXP& c = m_ClientRect;
  const std::int32_t R = c.Right, B = c.Bottom;
  m_BarRect.Right = FimDaBarra(static_cast<double>(R) - c.Left - 4, PercentDesenho(), 100, c.Left);
  const std::int32_t H = ArredondaXP((B - 3) / 2.0);
  DrawGradient(kBranco, kPrata, 2, 2, R - 3, H, dc, false);
  DrawGradient(MixColors(kPrata, kPreto, 255), kPrata, 2, H, R - 3, H, dc, false);
  DrawGradient(LightenColor(m_Color, 150), MixColors(m_Color, kPreto, 180), 2, 2, m_BarRect.Right, H, dc, false);
  DrawGradient(MixColors(m_Color, kPreto, 190), m_Color, 2, H, m_BarRect.Right, H, dc, false);
  m_ClientRect.Left += 3;
  DrawXPFrame(dc);
}

}  // namespace vq
