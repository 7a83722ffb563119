/*
 * Implements the windowless ProgressBarXP, whose setters store a property, report it to the window
 * and mostly redraw. DrawProgressBar refreshes the client rectangle and fills the background into
 * a fresh ListaDesenho. It then lets the style chosen by m_Scrolling append its operations, adds
 * the percent text and hands the list to the window. The position is stored only as a percentage,
 * and Value() derives the number back from it. The block path shares state in a fixed order:
 * LayoutBlocks shifts m_ClientRect.Left and sets m_BarRect, DrawXPBlocks and DrawBlockGaps read
 * both, and DrawXPFrame shifts Left back.
 */
#include "update/ProgressBarXP.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vq {

namespace {

constexpr std::uint32_t kBranco = 0xFFFFFF;
constexpr std::uint32_t kPreto = 0x000000;
constexpr std::uint32_t kPrata = 0xC0C0C0;

// The red channel is the low byte, matching the 0x00BBGGRR layout.
constexpr std::int32_t Vermelho(std::uint32_t c) { return static_cast<std::int32_t>(c & 0xFF); }
constexpr std::int32_t Verde(std::uint32_t c) { return static_cast<std::int32_t>((c >> 8) & 0xFF); }
constexpr std::int32_t Azul(std::uint32_t c) { return static_cast<std::int32_t>((c >> 16) & 0xFF); }

// A colour from three channels, each kept inside 0..255.
std::uint32_t Rgb(std::int32_t r, std::int32_t g, std::int32_t b) {
  // Clamping keeps an out-of-range channel from spilling into its neighbour's byte.
  auto canal = [](std::int32_t v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
  return canal(r) | canal(g) << 8 | canal(b) << 16;
}

}  // namespace

// Ties go to even: 2.5 gives 2 and 3.5 gives 4; for -2.5 the floor is -3, which is odd, so the
// result is -2. NaN gives 0, and the clamp keeps the cast within range.
std::int32_t ArredondaXP(double v) {
  if (std::isnan(v)) return 0;
  const double baixo = std::floor(v);
  const double resto = v - baixo;
  double n = baixo;
  if (resto > 0.5 || (resto == 0.5 && std::fmod(baixo, 2.0) != 0)) n = baixo + 1;
  constexpr double kMenor = std::numeric_limits<std::int32_t>::min();
  constexpr double kMaior = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(n, kMenor, kMaior));
}

std::uint32_t LightenColor(std::uint32_t c, std::int32_t a) {
  // Integer division truncates; with a = 255 every channel becomes 255, and with a = 0 the colour
  // is unchanged.
  auto clareia = [a](std::int32_t ch) { return std::min((255 - a) * ch / 255 + a, 255); };
  return Rgb(clareia(Vermelho(c)), clareia(Verde(c)), clareia(Azul(c)));
}

std::uint32_t MixColors(std::uint32_t c1, std::uint32_t c2, std::int32_t a) {
  auto mistura = [a](std::int32_t ch1, std::int32_t ch2) {
    // With a = 255 the result is c1, and with a = 0 it is c2.
    return ArredondaXP(ch2 * (255.0 - a) / 255.0 + ch1 * static_cast<double>(a) / 255.0);
  };
  return Rgb(mistura(Vermelho(c1), Vermelho(c2)), mistura(Verde(c1), Verde(c2)), mistura(Azul(c1), Azul(c2)));
}

// The surface is made ready and the colour is translated through the window before the first draw,
// so the window must already answer ClientRect, CorSistema and Desenha.
ProgressBarXP::ProgressBarXP(IJanelaProgressBarXP& janela, FonteXP fontePadrao) : janela_(janela) {
  m_Font = fontePadrao;
  janela_.PreparaSuperficie();
  m_Color = TranslateColor(kCorDestaqueSistema);
  DrawProgressBar();
}

void ProgressBarXP::ReadProperties(const platform::PropertyBag& bag) {
  Font(bag.ReadObject("Font", 0));
  m_BrushStyle = bag.ReadInt("BrushStyle", 4);
  Color(static_cast<std::uint32_t>(bag.ReadInt("Color", static_cast<std::int32_t>(kCorDestaqueSistema))));
  m_Image = bag.ReadObject("Image", 0);
  // Max and Min are read before Value, so the stored value is turned into a percentage of the
  // stored range.
  Max(bag.ReadInt("Max", 100));
  Min(bag.ReadInt("Min", 0));
  Orientation(bag.ReadInt("Orientation", 0));
  Scrolling(bag.ReadInt("Scrolling", 0));
  ShowText(bag.ReadBool("ShowText", false));
  Value(bag.ReadInt("Value", 0));
}

// Written in the order they are read, though the sorted bag shows no order.
void ProgressBarXP::WriteProperties(platform::PropertyBag& bag) const {
  bag.WriteObject("Font", m_Font, 0);
  bag.WriteInt("BrushStyle", m_BrushStyle, 4);
  bag.WriteInt("Color", static_cast<std::int32_t>(m_Color), static_cast<std::int32_t>(kCorDestaqueSistema));
  bag.WriteObject("Image", m_Image, 0);
  bag.WriteInt("Max", m_Max, 100);
  bag.WriteInt("Min", m_Min, 0);
  bag.WriteInt("Orientation", m_Orientation, 0);
  bag.WriteInt("Scrolling", m_Scrolling, 0);
  bag.WriteBool("ShowText", m_ShowText, false);
  // The value is derived from the stored percentage and can differ from the one last set:
  // Value(333) over 0..1000 stores 33 % and writes 330.
  bag.WriteInt("Value", Value(), 0);
}

void ProgressBarXP::BrushStyle(std::int32_t Style) {
  m_BrushStyle = Style;
  janela_.PropertyChanged("BrushStyle");
}

void ProgressBarXP::Color(std::uint32_t lcolor) {
  m_Color = TranslateColor(lcolor);
  DrawProgressBar();
}

// The argument is ignored.
void ProgressBarXP::hdc(std::uintptr_t) { janela_.PreparaSuperficie(); }

void ProgressBarXP::Image(ImagemXP handle) {
  m_Image = handle;
  janela_.PropertyChanged("Image");
  DrawProgressBar();
}

void ProgressBarXP::Max(std::int32_t cMax) {
  // m_Percent is not recomputed, so the bar keeps its place and Value() reads against the new
  // range: 50 % over 0..100 reads 100 after Max(200).
  m_Max = cMax;
  janela_.PropertyChanged("Max");
}

void ProgressBarXP::Min(std::int32_t cMin) {
  m_Min = cMin;
  janela_.PropertyChanged("Min");
}

void ProgressBarXP::Orientation(std::int32_t cOrientation) {
  m_Orientation = cOrientation;
  janela_.PropertyChanged("Orientation");
  DrawProgressBar();
}

void ProgressBarXP::Scrolling(std::int32_t lScrolling) {
  m_Scrolling = lScrolling;
  janela_.PropertyChanged("Scrolling");
  DrawProgressBar();
}

void ProgressBarXP::ShowText(bool bShowText) {
  m_ShowText = bShowText;
  janela_.PropertyChanged("ShowText");
  DrawProgressBar();
}

// The range and the product are taken in 64 bits, so no value overflows, and an
// empty range (Max equal to Min) stands at 0 % instead of dividing by zero.
void ProgressBarXP::Value(std::int32_t cValue) {
  const std::int64_t faixa = std::int64_t{m_Max} - m_Min;
  // Over Min 10 and Max 20, Value(15) stores (5 * 100) / 10 = 50, and Value(25) stores 150, which
  // the redraw lowers to 100.
  m_Percent = faixa == 0 ? 0 : ArredondaXP(static_cast<double>((std::int64_t{cValue} - m_Min) * 100) / faixa);
  DrawProgressBar();
}

std::int32_t ProgressBarXP::Value() const {
  const std::int64_t faixa = std::int64_t{m_Max} - m_Min;
  // The inverse of the setter, rounded: 33 % over 0..1000 gives 330.
  return ArredondaXP(m_Percent / 100.0 * static_cast<double>(faixa) + m_Min);
}

std::uint32_t ProgressBarXP::TranslateColor(std::uint32_t c) {
  // The high bit marks a system colour whose index is the low 31 bits; any other value is used as
  // it is.
  return (c & 0x80000000u) ? janela_.CorSistema(c & 0x7FFFFFFFu) : c;
}

std::uint32_t ProgressBarXP::MixColors(std::uint32_t c1, std::uint32_t c2, std::int32_t a) {
  return vq::MixColors(TranslateColor(c1), TranslateColor(c2), a);
}

void ProgressBarXP::FillRectColor(const RetanguloXP& r, std::uint32_t c, ListaDesenho& dc) {
  Acrescenta<desenho::Preenche>(dc, r, TranslateColor(c));
}

void ProgressBarXP::FrameSolid(const RetanguloXP& r, std::uint32_t c, ListaDesenho& dc) {
  Acrescenta<desenho::Moldura>(dc, r, c);
}

void ProgressBarXP::DrawLine(std::int32_t x, std::int32_t Y, std::int32_t Width, std::int32_t Height,
                             ListaDesenho& cHdc, std::uint32_t Color) {
  Acrescenta<desenho::Linha>(cHdc, x, Y, Width, Height, TranslateColor(Color));
}

void ProgressBarXP::DrawGradient(std::uint32_t lEndColor, std::uint32_t lStartColor, std::int32_t x,
                                 std::int32_t Y, std::int32_t X2, std::int32_t Y2, ListaDesenho& hdc, bool bH) {
  lEndColor = TranslateColor(lEndColor);
  lStartColor = TranslateColor(lStartColor);
  const float eR = static_cast<float>(Vermelho(lEndColor)), eG = static_cast<float>(Verde(lEndColor)),
              eB = static_cast<float>(Azul(lEndColor));
  const float sR = static_cast<float>(Vermelho(lStartColor)), sG = static_cast<float>(Verde(lStartColor)),
              sB = static_cast<float>(Azul(lStartColor));
  const std::int32_t n = bH ? X2 : Y2;
  // The steps are kept in single precision; with no steps there is one line,
  // in the end colour.
  float dR = 0, dG = 0, dB = 0;
  if (n != 0) {
    // With an end red of 100, a start red of 200 and n = 4, dR is 25 and the lines' reds are 100,
    // 125, 150, 175 and 200. A negative n draws no lines at all.
    dR = static_cast<float>((static_cast<double>(sR) - eR) / n);
    dG = static_cast<float>((static_cast<double>(sG) - eG) / n);
    dB = static_cast<float>((static_cast<double>(sB) - eB) / n);
  }
  for (std::int32_t i = 0; i <= n; ++i) {
    const std::uint32_t cor = Rgb(ArredondaXP(eR + static_cast<double>(dR) * i),
                                  ArredondaXP(eG + static_cast<double>(dG) * i),
                                  ArredondaXP(eB + static_cast<double>(dB) * i));
    if (bH) {
      DrawLine(x + i, Y, x + i, Y2, hdc, cor);
    } else {
      DrawLine(x, Y + i, X2, Y + i, hdc, cor);
    }
  }
}

// A stored percentage far below 0 is drawn at -100: further down the bar's end
// only moves further before its start, where nothing of it shows, but in a bar
// narrower than its edges (styles 4 and 6) it makes the gradient run the other
// way, one line per unit: millions of lines for a stored design far below Min.
// The percent text and Value keep the stored percentage.
std::int32_t ProgressBarXP::PercentDesenho() const { return std::max(m_Percent, -100); }

void ProgressBarXP::DrawProgressBar() {
  // Only the upper bound is enforced here; a negative percentage stays stored.
  if (m_Percent > 100) m_Percent = 100;
  // The rectangle is read again on each redraw, so a resized window is drawn at its new size.
  m_ClientRect = janela_.ClientRect();
  ListaDesenho dc;
  FillRectColor(m_ClientRect, m_Scrolling == 6 ? kPreto : kBranco, dc);
  switch (m_Scrolling) {
    case 3: DrawStyle3(dc); break;
    case 4: DrawStyle4(dc); break;
    case 5: DrawStyle5(dc); break;
    case 6: DrawStyle6(dc); break;
    case 7: DrawStyle7(dc); break;
    case 8: DrawStyle8(dc); break;
    case 9: DrawStyle9(dc); break;
    // Styles 0, 1, 2 and any value without a case of its own take the block path.
    default:
      LayoutBlocks();
      DrawXPBlocks(dc);
      if (m_Scrolling == 0) DrawBlockGaps(dc);
      // The frame also restores the Left edge that LayoutBlocks moved.
      DrawXPFrame(dc);
      break;
  }
  DrawPercentText(dc);
  janela_.Desenha(dc);
}

void ProgressBarXP::DrawPercentText(ListaDesenho& dc) {
  // Style 2 shows "Searching.." in place of the percentage.
  const std::string texto = m_Scrolling == 2 ? "Searching.." : std::to_string(m_Percent) + " %";
  if (!m_ShowText) return;
  m_TextFont = m_Font;
  Acrescenta<desenho::FundoTransparente>(dc);
  const std::uint32_t cor = m_Scrolling == 6 ? kPrata : kPreto;
  CenterTextRect(texto);
  // The x where the fill ends, taken from the full client width.
  const double fill = m_Percent / 100.0 * m_ClientRect.Right;
  const bool sobreBarra = m_Scrolling == 6 || m_Scrolling == 9;
  // For styles 6 and 9, the plain text is skipped once the fill passes the text's right edge,
  // since the second-colour copy then spans all of it.
  if (!(sobreBarra && fill > m_TextRect.Right)) {
    Acrescenta<desenho::Texto>(dc, m_TextRect, texto, cor, m_TextFont);
  }
  if (sobreBarra) DrawTextOverBar(texto, fill, dc);
}

void ProgressBarXP::CenterTextRect(std::string_view texto) {
  const TamanhoTexto t = janela_.MedeTexto(m_TextFont, texto);
  // Centring rounds half to even, like every other coordinate.
  m_TextRect.Left = ArredondaXP(m_ClientRect.Right / 2.0 - t.largura / 2.0);
  m_TextRect.Top = ArredondaXP(m_ClientRect.Bottom / 2.0 - t.altura / 2.0);
  m_TextRect.Right = m_TextRect.Left + t.largura;
  m_TextRect.Bottom = m_TextRect.Top + t.altura;
}

// The part of the text over the filled bar, drawn again in the second colour.
void ProgressBarXP::DrawTextOverBar(std::string_view texto, double fill, ListaDesenho& dc) {
  Acrescenta<desenho::FundoTransparente>(dc);
  // The fill ends before the text begins, so no part of the text lies over the bar.
  if (fill < m_TextRect.Left) return;
  const std::uint32_t cor = m_Scrolling == 6 ? LightenColor(m_Color, 80) : kBranco;
  const std::int32_t largura = m_TextRect.Right - m_TextRect.Left;
  m_TextRect.Left = ArredondaXP(m_ClientRect.Right / 2.0 - largura / 2.0);
  // Right is moved to the bar's end, so the rectangle spans only the part of the text over the
  // fill.
  m_TextRect.Right = ArredondaXP(fill);
  Acrescenta<desenho::Texto>(dc, m_TextRect, std::string(texto), cor, m_TextFont);
}

// Style 4: a gradient from the darker c1 to the lighter c2 between etched edges.
void ProgressBarXP::DrawStyle4(ListaDesenho& dc) {
  Acrescenta<desenho::Borda>(dc, m_ClientRect, kEdgeEtched, kBfRect);
  const std::uint32_t c1 = LightenColor(m_Color, 140);
  const std::uint32_t c2 = LightenColor(m_Color, 200);
  const RetanguloXP& c = m_ClientRect;
  const std::int32_t X2 =
      ArredondaXP(c.Left + (static_cast<double>(c.Right) - c.Left - 4) * (PercentDesenho() / 100.0));
  DrawGradient(c1, c2, 2, 2, X2, c.Bottom - 3, dc, true);
}

// The block family (styles 0 to 2) draws 3 pixels in from the left edge, on a
// grid of blocks and gaps; the bar is full from 98 % on.
void ProgressBarXP::LayoutBlocks() {
  // Style 0 has 6-pixel blocks on an 8-pixel grid; styles 1 and 2 use a 2-pixel grid.
  m_BlockWidth = m_Scrolling == 0 ? 6 : 0;
  m_BlockGap = 2;
  m_ClientRect.Left += 3;
  m_BarRect = m_ClientRect;
  // Dividing by 98 lets 98 % reach the full width; a negative fraction is raised to 0.
  m_Fraction = PercentDesenho() / 98.0;
  if (m_Fraction < 0) m_Fraction = 0;
  const std::int64_t passo = m_BlockWidth + m_BlockGap;
  const RetanguloXP& c = m_ClientRect;
  if (m_Orientation == 0) {
    const std::int64_t x = ArredondaXP((static_cast<double>(c.Right) - c.Left) * m_Fraction + c.Left);
    // The end is snapped down to the grid: Left 3, Right 103 and 50 % give x = 54, and (54 - 3) %
    // 8 = 3, so Right becomes 51.
    m_BarRect.Right = static_cast<std::int32_t>(x - (x - m_BarRect.Left) % passo);
    if (m_BarRect.Right < c.Left) m_BarRect.Right = c.Left;
  } else {
    // The grid counts from the bottom, and the bar is cut toward it.
    m_Fraction = 1 - m_Fraction;
    const std::int64_t y = ArredondaXP((static_cast<double>(c.Bottom) - c.Top) * m_Fraction + c.Top);
    // Top 0, Bottom 100 and 50 % give y = 49, and (49 - 100) % 8 = -3 in C++, so Top becomes 52,
    // six steps above the bottom.
    m_BarRect.Top = static_cast<std::int32_t>(y - (y - m_BarRect.Bottom) % passo);
    if (m_BarRect.Top > c.Bottom) m_BarRect.Top = c.Bottom;
  }
}

void ProgressBarXP::DrawXPBlocks(ListaDesenho& dc) {
  const std::int32_t R = m_ClientRect.Right, B = m_ClientRect.Bottom;
  const std::uint32_t claro = LightenColor(m_Color, 150);
  if (m_Orientation == 0) {
    // Any end up to 14 becomes 12, so even 0 % shows a short bar.
    if (m_BarRect.Right <= 14) m_BarRect.Right = 12;
    // A fill within 4 pixels of the right edge is pulled in by 4.
    const RetanguloXP F{4, 8, m_BarRect.Right + 4 > R ? m_BarRect.Right - 4 : m_BarRect.Right, B - 8};
    if (m_Scrolling == 2) {
      for (std::int32_t i = 0; i <= 2; ++i) {
        const std::int32_t left =
            ArredondaXP(m_BarRect.Right + (m_BlockGap + 10) * i - 45.0 * (100 - PercentDesenho()) / 100);
        DrawGradient(LightenColor(m_Color, 220 - 40 * i), LightenColor(m_Color, 200 - 40 * i), left, 3, 9, B - 2,
                     dc, true);
      }
      return;
    }
    // Seven lines shade in from the light colour, then comes the solid middle, then seven lines
    // shade back at the bottom.
    DrawGradient(claro, m_Color, 4, 3, F.Right, 6, dc, false);
    FillRectColor(F, m_Color, dc);
    DrawGradient(m_Color, claro, 4, F.Bottom - 2, F.Right, 6, dc, false);
    return;
  }
  if (m_Scrolling == 2) {
    for (std::int32_t i = 0; i <= 2; ++i) {
      const std::int32_t top = m_BarRect.Top + (m_BlockGap + 10) * i;
      DrawGradient(LightenColor(m_Color, 220 - 40 * i), LightenColor(m_Color, 200 - 40 * i), R - 2, top, 2, 9, dc,
                   false);
    }
    return;
  }
  const RetanguloXP F{9, m_BarRect.Top, R - 8, B};
  DrawGradient(claro, m_Color, 4, m_BarRect.Top, 4, B, dc, true);
  FillRectColor(F, m_Color, dc);
  DrawGradient(m_Color, claro, R - 8, m_BarRect.Top, 4, B, dc, true);
}

// Style 0: white two-pixel gaps cut the bar into six-pixel blocks.
void ProgressBarXP::DrawBlockGaps(ListaDesenho& dc) {
  const std::int32_t passo = m_BlockWidth + m_BlockGap;
  m_GapRect = m_ClientRect;
  if (m_Orientation == 0) {
    // The first gap follows the first block: with Left 3 it covers x 10 to 12, and the next starts
    // 8 pixels on.
    for (std::int64_t x = std::int64_t{m_BarRect.Left} + m_BlockWidth; x <= m_BarRect.Right; x += passo) {
      m_GapRect.Left = static_cast<std::int32_t>(x + 1);
      m_GapRect.Right = static_cast<std::int32_t>(x + 1 + m_BlockGap);
      FillRectColor(m_GapRect, kBranco, dc);
    }
    return;
  }
  // Vertical gaps are laid from the bottom upward, matching the grid LayoutBlocks cut toward the
  // bottom.
  for (std::int64_t y = m_BarRect.Bottom; y >= std::int64_t{m_BarRect.Top} + m_BlockWidth; y -= passo) {
    m_GapRect.Top = static_cast<std::int32_t>(y - 2);
    m_GapRect.Bottom = static_cast<std::int32_t>(y - 2 + m_BlockGap);
    FillRectColor(m_GapRect, kBranco, dc);
  }
}

// The grey frame with rounded corners around the block family and style 9.
void ProgressBarXP::DrawXPFrame(ListaDesenho& dc) {
  // This undoes the 3-pixel shift of LayoutBlocks; on the block path it must come after that call,
  // or the frame's left edge is drawn 3 pixels off.
  m_ClientRect.Left -= 3;
  const std::int32_t R = m_ClientRect.Right, B = m_ClientRect.Bottom;
  DrawLine(2, 1, R - 2, 1, dc, 0xBEBEBE);
  DrawLine(2, B - 2, R - 2, B - 2, dc, 0xEFEFEF);
  DrawLine(1, 2, 1, B - 2, dc, 0xBEBEBE);
  DrawLine(2, 2, 2, B - 2, dc, 0xEFEFEF);
  DrawLine(2, 2, R - 2, 2, dc, 0xEFEFEF);
  DrawLine(R - 2, 2, R - 2, B - 2, dc, 0xEFEFEF);
  FrameSolid(m_ClientRect, 0x686868, dc);
  // The corner pixels are placed from the control's own origin at 0, not from a shifted Left.
  const desenho::Pixel cantos[] = {
      {0, 0, 0xFFFFFF},         {0, 1, 0xA6ABAC},         {0, 2, 0x7D7E7F},         {1, 0, 0xA7ABAC},
      {1, 1, 0x777777},         {2, 0, 0x7D7E7F},         {2, 2, 0xBEBEBE},         {0, B - 1, 0xFFFFFF},
      {1, B - 1, 0xA6ABAC},     {2, B - 1, 0x7D7E7F},     {0, B - 3, 0x7D7E7F},     {0, B - 2, 0xA7ABAC},
      {1, B - 2, 0x777777},     {R - 1, 0, 0xFFFFFF},     {R - 1, 1, 0xBEBEBE},     {R - 1, 2, 0x7D7E7F},
      {R - 2, 2, 0xBEBEBE},     {R - 2, 1, 0x686868},     {R - 1, B - 1, 0xFFFFFF}, {R - 1, B - 2, 0xBEBEBE},
      {R - 1, B - 3, 0x7D7E7F}, {R - 2, B - 2, 0x777777}, {R - 2, B - 1, 0xBEBEBE}, {R - 3, B - 1, 0x7D7E7F},
  };
  for (const auto& p : cantos) Acrescenta<desenho::Pixel>(dc, p.x, p.y, TranslateColor(p.cor));
}

}  // namespace vq
