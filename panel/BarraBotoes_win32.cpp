/*
 * Lays out and paints a row of owner-drawn push buttons, each with a small picture and a label.
 * Cria makes the buttons, and Dispoe must run after it (and again when the bar's rectangle, font
 * or DPI changes). Dispoe sizes the buttons and stores the font and DPI that DesenhaItem uses when
 * the owner forwards WM_DRAWITEM. Button i has control id kIdImgBarra0 + i, and Indice maps that
 * id back to i.
 */
#include "panel/BarraBotoes_win32.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

// Entry 0 is an empty placeholder so button numbers start at 1, like the control ids.
constexpr const char* kTextos[kBotoesBarra + 1] = {"", "Exceções", "Bloquear site...", "Liberar site...",
                                                   "Aplicativos"};
// Sizes are given for the base resolution and pass through v::Escala with the DPI before use.
constexpr int kMargem = 16;
constexpr int kVao = 8;
constexpr int kAltura = 38;
constexpr int kLadoFigura = 18;
// Inside a button: the picture's left margin, the gap to the text, the right margin.
constexpr int kAntesFigura = 8;
constexpr int kAntesTexto = 6;
constexpr int kDepoisTexto = 8;

constexpr COLORREF kVermelho = RGB(0xC8, 0x2A, 0x2A);
constexpr COLORREF kVerde = RGB(0x2E, 0x8B, 0x3E);

// The pictures: a list of words, a "no entry" sign, a tick on a disc, a window.
void DesenhaFigura(HDC dc, int indice, const RECT& r, int dpi) {
  const auto s = [dpi](int px) { return v::Escala(px, dpi); };
  switch (indice) {
    case 1:
      // Three rows, each a small square and a bar, spaced s(6) apart. The last bar stops s(5)
      // short of the right edge.
      for (int i = 0; i < 3; ++i) {
        const int y = r.top + s(3) + i * s(6);
        v::Preenche(dc, RECT{r.left, y, r.left + s(3), y + s(3)}, v::kAzul);
        v::Preenche(dc, RECT{r.left + s(5), y, r.right - (i == 2 ? s(5) : 0), y + s(3)}, v::kAzul);
      }
      break;
    case 2:
    case 3: {
      // A red disc for index 2, a green one for 3. The null pen keeps Ellipse from drawing an
      // outline.
      GdiObject<HBRUSH> disco(CreateSolidBrush(indice == 2 ? kVermelho : kVerde));
      GdiObject<HPEN> sem(CreatePen(PS_NULL, 0, 0));
      {
        ScopedSelectObject b(dc, disco.get());
        ScopedSelectObject p(dc, sem.get());
        // Ellipse stops short of its right and bottom coordinates, so the +1 makes the disc reach
        // r's edges.
        Ellipse(dc, r.left, r.top, r.right + 1, r.bottom + 1);
      }
      GdiObject<HPEN> branca(CreatePen(PS_SOLID, s(2), v::kBranco));
      ScopedSelectObject p(dc, branca.get());
      const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, a = s(5);
      // A single diagonal stroke for the "no entry" sign; otherwise a two-segment tick. Both reach
      // a = s(5) from the centre.
      if (indice == 2) {
        MoveToEx(dc, cx - a, cy + a, nullptr);
        LineTo(dc, cx + a, cy - a);
      } else {
        MoveToEx(dc, cx - a, cy, nullptr);
        LineTo(dc, cx - s(1), cy + s(4));
        LineTo(dc, cx + a, cy - s(4));
      }
      break;
    }
    default: {
      v::Preenche(dc, r, v::kAzul);
      v::Preenche(dc, RECT{r.left + s(2), r.top + s(5), r.right - s(2), r.bottom - s(2)}, v::kBranco);
      break;
    }
  }
}

}  // namespace

void BarraBotoes::Cria(HWND dono, HWND depoisDe) {
  HWND antes = depoisDe;
  for (int i = 1; i <= kBotoesBarra; ++i) {
    botoes_[i] = CreateWindowExA(0, "BUTTON", kTextos[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 0, 0,
                                 0, dono, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdImgBarra0 + i)),
                                 GetModuleHandleA(nullptr), nullptr);
    // Each button is placed after the previous one in z-order, starting after `depoisDe`, so the
    // tab order follows the row.
    if (antes) SetWindowPos(botoes_[i], antes, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    antes = botoes_[i];
  }
}

void BarraBotoes::Dispoe(const RECT& barra, HFONT fonte, int dpi) {
  fonte_ = fonte;
  dpi_ = dpi;
  const auto s = [dpi](int px) { return v::Escala(px, dpi); };
  // Each button as wide as its text needs; the row's room left over is shared out.
  int larguras[kBotoesBarra + 1] = {};
  // The gaps between buttons count toward the width the row already needs.
  int total = (kBotoesBarra - 1) * s(kVao);
  {
    // Measured with the first button's DC, so Cria must have run.
    ScopedGetDC dc(botoes_[1]);
    ScopedSelectObject f(dc, fonte);
    for (int i = 1; i <= kBotoesBarra; ++i) {
      SIZE t{};
      GetTextExtentPoint32A(dc, kTextos[i], static_cast<int>(std::strlen(kTextos[i])), &t);
      larguras[i] = s(kAntesFigura + kLadoFigura + kAntesTexto + kDepoisTexto) + t.cx;
      total += larguras[i];
    }
  }
  // Worked example: a 600-pixel bar with 16-pixel margins and a total of 520 leaves
  // (600-32-520)/kBotoesBarra per button. Integer division can leave a few pixels at the right,
  // and a bar that is too narrow gets no extra.
  const int sobra = std::max<int>(0, barra.right - barra.left - 2 * s(kMargem) - total) / kBotoesBarra;
  const int topo = (barra.top + barra.bottom - s(kAltura)) / 2;
  int x = barra.left + s(kMargem);
  for (int i = 1; i <= kBotoesBarra; ++i) {
    const int largura = larguras[i] + sobra;
    SetWindowPos(botoes_[i], nullptr, x, topo, largura, s(kAltura), SWP_NOZORDER | SWP_NOACTIVATE);
    // The background is not erased, since DesenhaItem paints the whole rectangle.
    InvalidateRect(botoes_[i], nullptr, FALSE);
    x += largura + s(kVao);
  }
}

void BarraBotoes::Cobre(bool coberta) {
  for (int i = 1; i <= kBotoesBarra; ++i) ShowWindow(botoes_[i], coberta ? SW_HIDE : SW_SHOW);
}

int BarraBotoes::Indice(int id) {
  const int i = id - kIdImgBarra0;
  return i >= 1 && i <= kBotoesBarra ? i : 0;
}

bool BarraBotoes::DesenhaItem(const DRAWITEMSTRUCT& item) const {
  const int i = Indice(static_cast<int>(item.CtlID));
  // The handle must match as well, so a control with the same id in another window is refused.
  if (i == 0 || item.hwndItem != botoes_[i]) return false;
  const auto s = [this](int px) { return v::Escala(px, dpi_); };
  const HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  // ImgBarraDown(i) while held down; the released look otherwise.
  const bool premido = (item.itemState & ODS_SELECTED) != 0;
  v::Preenche(dc, r, premido ? v::kAzul : v::kLinha);
  RECT dentro{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  v::Preenche(dc, dentro, premido ? v::kAzulClaro : v::kBranco);
  const int lado = s(kLadoFigura);
  // A held button shifts its picture and text s(1) right and down.
  const int deslocamento = premido ? s(1) : 0;
  const int x = dentro.left + s(kAntesFigura) + deslocamento;
  const RECT figura{x, (dentro.top + dentro.bottom - lado) / 2 + deslocamento, x + lado,
                    (dentro.top + dentro.bottom + lado) / 2 + deslocamento};
  DesenhaFigura(dc, i, figura, dpi_);
  ScopedSelectObject f(dc, fonte_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, v::kTextoForte);
  // Text that does not fit between the picture and the inner right edge ends in an ellipsis.
  RECT texto{figura.right + s(kAntesTexto), dentro.top + deslocamento, dentro.right, dentro.bottom + deslocamento};
  DrawTextA(dc, kTextos[i], -1, &texto, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (item.itemState & ODS_FOCUS) {
    RECT foco = dentro;
    InflateRect(&foco, -s(2), -s(2));
    DrawFocusRect(dc, &foco);
  }
  // True tells the owner the item was drawn here.
  return true;
}

}  // namespace vq::win32
