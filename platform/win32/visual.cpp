/*
 * Draws the look that all the program's windows share, using GDI: it reads the screen's dpi, makes
 * the UI font, fills rectangles, paints the close cross, shows the hand cursor over an area and
 * paints the frame. Callers pass one dpi value to Fonte, DesenhaFechar and DesenhaCruz, so sizes
 * designed at 96 dpi scale together. Each brush and pen made here lives only for the call that
 * made it.
 */
#include "platform/win32/visual.h"

namespace vq::win32::visual {

int DpiDaTela() {
  ScopedGetDC dc(nullptr);
  // If no screen DC can be had, or the reading is not positive, the result is 96, the dpi at which
  // Escala leaves sizes as they are.
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : 96;
}

GdiObject<HFONT> Fonte(int pontos, int dpi, bool negrito) {
  // A negative height asks for the character height rather than the cell height; at 96 dpi, 9
  // points gives -MulDiv(9, 96, 72) = -12 pixels.
  return GdiObject<HFONT>(CreateFontA(-MulDiv(pontos, dpi, 72), 0, 0, 0, negrito ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                      FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                      DEFAULT_PITCH | FF_SWISS, "Tahoma"));
}

void Preenche(HDC dc, const RECT& r, COLORREF cor) {
  GdiObject<HBRUSH> pincel(CreateSolidBrush(cor));
  FillRect(dc, &r, pincel.get());
}

void DesenhaFechar(HDC dc, const RECT& r, int dpi, bool sobre, bool premido) {
  // Pressed wins over hover: a button that is both pressed and under the mouse gets kAzulPremido.
  DesenhaCruz(dc, r, dpi, premido ? kAzulPremido : sobre ? kAzulSobre : kAzulFechar);
}

void DesenhaCruz(HDC dc, const RECT& r, int dpi, COLORREF fundo) {
  Preenche(dc, r, fundo);
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // Each arm of the cross reaches `a` pixels from the centre; at 144 dpi Escala(4, 144) is 6, so
  // each stroke runs from cx-6 to cx+6.
  const int a = Escala(4, dpi);
  GdiObject<HPEN> caneta(CreatePen(PS_SOLID, Escala(2, dpi), kBranco));
  ScopedSelectObject c(dc, caneta.get());
  MoveToEx(dc, cx - a, cy - a, nullptr);
  LineTo(dc, cx + a, cy + a);
  MoveToEx(dc, cx + a, cy - a, nullptr);
  LineTo(dc, cx - a, cy + a);
}

bool MaoSobre(HWND janela, const RECT& area, LPARAM lp) {
  // The low word of WM_SETCURSOR's lParam is the hit-test code, so over borders or the caption the
  // default cursor handling is kept.
  if (LOWORD(lp) != HTCLIENT) return false;
  POINT p{};
  // lParam carries no position, so the cursor is read and turned into client coordinates before it
  // is compared with `area`.
  GetCursorPos(&p);
  ScreenToClient(janela, &p);
  if (!PtInRect(&area, p)) return false;
  SetCursor(LoadCursor(nullptr, IDC_HAND));
  return true;
}

void DesenhaMoldura(HDC dc, const RECT& cliente, const RECT& cabecalho, int tituloX, HFONT fonteTitulo,
                    std::string_view titulo) {
  Preenche(dc, cliente, kAzulBorda);  // the 1-pixel border is what the areas leave
  Preenche(dc, cabecalho, kAzul);
  // The body starts under the header band and stays 1 pixel in from the left, right and bottom, so
  // the border colour shows there; the header is painted exactly as given.
  const RECT corpo{cliente.left + 1, cabecalho.bottom, cliente.right - 1, cliente.bottom - 1};
  Preenche(dc, corpo, kFundo);
  SetBkMode(dc, TRANSPARENT);
  ScopedSelectObject f(dc, fonteTitulo);
  SetTextColor(dc, kBranco);
  RECT r = cabecalho;
  r.left = tituloX;
  // DT_NOPREFIX keeps an & in the title from becoming an underline, and DT_VCENTER centres the
  // single line in the band.
  DrawTextA(dc, titulo.data(), static_cast<int>(titulo.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace vq::win32::visual
