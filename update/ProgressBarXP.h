#pragma once
// The progress bar control ProgressBarXP without its window: its properties, the
// mapping between Value and the percentage, and the redraw, which computes what
// one of the ten styles (chosen by Scrolling) draws at the control's size as a
// list of drawing operations. The window (update/ProgressBarXP_win32.h) replays
// the list into its back buffer and copies that onto the screen in one block.
//
// Colours are 0x00BBGGRR; 0x80000000 + n stands for the system colour n.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/property_bag.h"
#include "platform/windows_api.h"
#include "update/DesenhoProgresso.h"
#include "update/ValorProgresso.h"

namespace vq {

// The system's highlight colour, the colour of a new control.
inline constexpr std::uint32_t kCorDestaqueSistema = 0x8000000D;

// The nearest integer, a half going to the even neighbour, kept inside the 32-bit
// range: every coordinate and percentage the control computes is taken so.
std::int32_t ArredondaXP(double v);

// Each channel moved toward white: ch' = ((255 - a) * ch) \ 255 + a, at most
// 255. 0xC56A31 with 140 gives red 162, green 187, blue 228.
std::uint32_t LightenColor(std::uint32_t c, std::int32_t a);
// Two plain colours mixed channel by channel, a/255 of the first and the rest of
// the second, each channel rounded to the nearest integer (halves to even).
std::uint32_t MixColors(std::uint32_t c1, std::uint32_t c2, std::int32_t a);

// What the control needs of its window.
class IJanelaProgressBarXP {
 public:
  virtual ~IJanelaProgressBarXP() = default;
  // The client rectangle of the window the control draws for (m_hWnd).
  virtual RetanguloXP ClientRect() = 0;
  // GetSysColor: the system colour of that index.
  virtual std::uint32_t CorSistema(std::uint32_t indice) = 0;
  // The width and height the text takes in one line in that font.
  virtual TamanhoTexto MedeTexto(FonteXP fonte, std::string_view texto) = 0;
  // Replays the list in its order on the drawing device context, then, while a
  // back buffer is in use, copies it onto the window.
  virtual void Desenha(const ListaDesenho& lista) = 0;
  // Makes the drawing device context ready for the window's present size: the
  // back buffer, grown when the window grew, else the window's own context.
  virtual void PreparaSuperficie() = 0;
  virtual std::uintptr_t hdc() = 0;
  virtual platform::Hwnd hWnd() = 0;
  virtual void hWnd(platform::Hwnd chWnd) = 0;
  // The control's stored design changed in the named property.
  virtual void PropertyChanged(std::string_view name) = 0;
  virtual void pDraw(std::uintptr_t hdc, std::int32_t xSrc, std::int32_t ySrc, std::int32_t WidthSrc,
                     std::int32_t HeightSrc, std::int32_t xDst, std::int32_t yDst) = 0;
};

class ProgressBarXP : public IValorProgresso {
 public:
  // A new control: the font its host gives it, range 0 to 100 at 0 %, style 0,
  // horizontal, hatch style 0, the system highlight colour; drawn once.
  ProgressBarXP(IJanelaProgressBarXP& janela, FonteXP fontePadrao);

  // The stored design, key by key in this order, with the default a missing key
  // reads as: "Font" none, "BrushStyle" 4, "Color" the system highlight colour,
  // "Image" none, "Max" 100, "Min" 0, "Orientation" 0, "Scrolling" 0,
  // "ShowText" false, "Value" 0. BrushStyle and Image are taken as they are;
  // the rest go through their setters (which redraw and report as they do).
  void ReadProperties(const platform::PropertyBag& bag);
  // The same keys in the same order; a value equal to its default is not stored.
  // Color is written as the plain colour it stands for.
  void WriteProperties(platform::PropertyBag& bag) const;

  // The setters that say so report the change of their property to the window,
  // under the property's name.

  // The hatch style of style 7 (0 to 5, Windows' hatch styles); reported, no redraw.
  void BrushStyle(std::int32_t Style);
  // A system colour is stored as the plain colour it has now; redraws, not reported.
  void Color(std::uint32_t lcolor);
  std::uint32_t Color() const { return m_Color; }
  // N + 1 one-pixel lines from the end colour to the start colour, N being X2
  // when bH is set (vertical lines at x + i from Y to Y2), else Y2 (horizontal
  // lines at Y + i from x to X2).
  void DrawGradient(std::uint32_t lEndColor, std::uint32_t lStartColor, std::int32_t x, std::int32_t Y,
                    std::int32_t X2, std::int32_t Y2, ListaDesenho& hdc, bool bH);
  // A line from (x, Y) to (Width, Height): the last two are the end point.
  void DrawLine(std::int32_t x, std::int32_t Y, std::int32_t Width, std::int32_t Height, ListaDesenho& cHdc,
                std::uint32_t Color);
  void DrawProgressBar();
  // The font of the percent text; held, not owned; no redraw, not reported.
  void Font(FonteXP fnt) { m_Font = fnt; }
  FonteXP Font() const { return m_Font; }
  // The setter ignores its argument and makes the drawing surface ready.
  void hdc(std::uintptr_t cHdc);
  std::uintptr_t hdc() { return janela_.hdc(); }
  platform::Hwnd hWnd() { return janela_.hWnd(); }
  void hWnd(platform::Hwnd chWnd) { janela_.hWnd(chWnd); }
  // The pattern bitmap of style 8; held, not owned; reported, redraws.
  void Image(ImagemXP handle);
  ImagemXP Image() const { return m_Image; }
  // The range; reported, no redraw.
  void Max(std::int32_t cMax);
  std::int32_t Max() const { return m_Max; }
  void Min(std::int32_t cMin);
  std::int32_t Min() const { return m_Min; }
  // 0 horizontal, anything else vertical; reported, redraws.
  void Orientation(std::int32_t cOrientation);
  std::int32_t Orientation() const { return m_Orientation; }
  // The drawing style 0 to 9 (any other value draws like 1); reported, redraws.
  void Scrolling(std::int32_t lScrolling);
  std::int32_t Scrolling() const { return m_Scrolling; }
  // The percent text; reported, redraws.
  void ShowText(bool bShowText);
  bool ShowText() const { return m_ShowText; }
  // Copies the back buffer onto hdc; a width or height not above 0 means the
  // back buffer's.
  void pDraw(std::uintptr_t hdc, std::int32_t xSrc = 0, std::int32_t ySrc = 0, std::int32_t WidthSrc = 0,
             std::int32_t HeightSrc = 0, std::int32_t xDst = 0, std::int32_t yDst = 0) {
    janela_.pDraw(hdc, xSrc, ySrc, WidthSrc, HeightSrc, xDst, yDst);
  }
  // The position: stored as the percentage of the range Min..Max it stands at
  // (above 100 lowered to 100 by the redraw; a negative one stays); redraws, not
  // reported.
  void Value(std::int32_t cValue) override;
  std::int32_t Value() const;

 private:
  std::uint32_t TranslateColor(std::uint32_t c);
  std::uint32_t MixColors(std::uint32_t c1, std::uint32_t c2, std::int32_t a);
  void FillRectColor(const RetanguloXP& r, std::uint32_t c, ListaDesenho& dc);
  void FrameSolid(const RetanguloXP& r, std::uint32_t c, ListaDesenho& dc);

  // The stored percentage as the styles draw it: never below -100.
  std::int32_t PercentDesenho() const;

  void DrawPercentText(ListaDesenho& dc);
  void CenterTextRect(std::string_view texto);
  void DrawTextOverBar(std::string_view texto, double fill, ListaDesenho& dc);

  void DrawStyle4(ListaDesenho& dc);
  void LayoutBlocks();
  void DrawXPBlocks(ListaDesenho& dc);
  void DrawBlockGaps(ListaDesenho& dc);
  void DrawXPFrame(ListaDesenho& dc);

  // update/EstilosProgresso.cpp
  void DrawStyle3(ListaDesenho& dc);
  void DrawStyle5(ListaDesenho& dc);
  void DrawStyle6(ListaDesenho& dc);
  void DrawStyle7(ListaDesenho& dc);
  void DrawStyle8(ListaDesenho& dc);
  void DrawStyle9(ListaDesenho& dc);

  IJanelaProgressBarXP& janela_;

  std::uint32_t m_Color = 0;
  std::int32_t m_Max = 100;
  std::int32_t m_Min = 0;
  std::int32_t m_Percent = 0;
  bool m_ShowText = false;
  std::int32_t m_Scrolling = 0;
  std::int32_t m_Orientation = 0;
  std::int32_t m_BrushStyle = 0;
  ImagemXP m_Image = 0;
  FonteXP m_TextFont = 0;
  FonteXP m_Font = 0;
  double m_Fraction = 0;
  RetanguloXP m_ClientRect;
  RetanguloXP m_BarRect;
  RetanguloXP m_GapRect;
  RetanguloXP m_TextRect;
  std::int32_t m_BlockWidth = 0;
  std::int32_t m_BlockGap = 2;
};

}  // namespace vq
