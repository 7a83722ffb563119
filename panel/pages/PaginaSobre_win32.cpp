/*
 * Builds and places the about page's controls as children of the main window. Cria creates static
 * labels, an owner-drawn picture and a LinkAjuda link, and registers each with
 * PaginasConfig::NaPagina so they show and hide with page 3. Dispoe must come after Cria, since it
 * uses the stored handles and dono_; it stacks the controls top to bottom at the given DPI, sizing
 * each label by measuring its text. Preenche writes the version texts. DesenhaItem and CorTexto
 * answer the main window's drawing messages for the picture and the two blue labels, and return
 * false for any other control.
 */
#include "panel/pages/PaginaSobre_win32.h"

#include <string>

#include "engine/Versao.h"
#include "panel/pages/Configuracoes.h"
#include "panel/pages/Sobre.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kMargem = 16;
constexpr int kColunaTexto = 16;
constexpr int kLadoImagem = 40;

// DT_CALCRECT draws nothing and only computes the rectangle, so the result is the wrapped text's
// used width and its height at width `largura`.
SIZE MedeTexto(HWND janela, HFONT fonte, const std::string& texto, int largura) {
  ScopedGetDC dc(janela);
  ScopedSelectObject f(dc, fonte);
  RECT r{0, 0, largura, 0};
  DrawTextA(dc, texto.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  return {r.right, r.bottom};
}

// Created without WS_VISIBLE and at zero size: NaPagina decides visibility and Dispoe the size.
HWND Rotulo(HWND dono, int id, const std::string& texto, DWORD estilo) {
  return CreateWindowExA(0, "STATIC", texto.c_str(), WS_CHILD | SS_NOPREFIX | estilo, 0, 0, 0, 0, dono,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// imgSupport: an envelope in the product colour.
void DesenhaEnvelope(HDC dc, const RECT& r, int dpi) {
  v::Preenche(dc, r, v::kFundo);
  // The body is three quarters as tall as the picture is wide, centred vertically; a 40-pixel
  // square gives a 30-pixel body from y 5 to y 35.
  const int altura = (r.right - r.left) * 3 / 4;
  const RECT corpo{r.left, r.top + (r.bottom - r.top - altura) / 2, r.right, r.top + (r.bottom - r.top + altura) / 2};
  v::Preenche(dc, corpo, v::kAzul);
  GdiObject<HPEN> caneta(CreatePen(PS_SOLID, v::Escala(2, dpi), v::kBranco));
  ScopedSelectObject c(dc, caneta.get());
  const int m = v::Escala(3, dpi);
  MoveToEx(dc, corpo.left + m, corpo.top + m, nullptr);
  // Two strokes from near the top corners meet below the centre, m lower, drawing the flap as a V.
  LineTo(dc, (corpo.left + corpo.right) / 2, (corpo.top + corpo.bottom) / 2 + m);
  LineTo(dc, corpo.right - m, corpo.top + m);
}

}  // namespace

void PaginaSobre::Cria(HWND dono, PaginasConfig& paginas) {
  dono_ = dono;
  label13_ = Rotulo(dono, kIdLabel13, TextoLabel13(0, 0, 0), SS_LEFT);
  label18_ = Rotulo(dono, kIdLabel18, "", SS_LEFT);
  label7_ = Rotulo(dono, kIdLabel7, kLabel7, SS_LEFT);
  label14_ = Rotulo(dono, kIdLabel14, kLabel14, SS_LEFT);
  imgSupport_ = Rotulo(dono, kIdImgSupport, "", SS_OWNERDRAW);
  lblSuporte_ = Rotulo(dono, kIdLblSuporte, TextoSuporte(kEmailSuporte), SS_LEFT);
  label22_.Cria(dono, kIdLabel22, kEmailSuporte, 0, 0, nullptr, v::kFundo,
                LinkAjuda::Estilo{LinkAjuda::kEstiloAjuda.normal, true, LinkAjuda::kEstiloAjuda.sobre, true});
  label22_.Click = [this] {
    if (Label22_Click) Label22_Click();
  };
  // Registering each control after it exists lets NaPagina set its tab place and visibility from
  // page 3.
  for (HWND c : {label13_, label18_, label7_, label14_, imgSupport_, lblSuporte_, label22_.hWnd()}) {
    paginas.NaPagina(c, kPaginaSobre);
  }
}

void PaginaSobre::Dispoe(const RECT& area, HFONT fonte, int dpi) {
  // Kept for DesenhaItem, which scales the envelope's strokes when the picture is painted later.
  dpi_ = dpi;
  const auto s = [dpi](int px) { return v::Escala(px, dpi); };
  // Recreated on each layout because its size depends on the DPI.
  fonteTitulo_ = v::Fonte(10, dpi, true);
  const auto coloca = [](HWND c, const RECT& r, HFONT f) {
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
    SetWindowPos(c, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  const int esquerda = area.left + s(kColunaTexto);
  const int largura = area.right - s(kMargem) - esquerda;
  int y = area.top + s(14);

  // The title's height is one line of the bold font, measured with "Ág" so that accents and
  // descenders fit.
  coloca(label13_, RECT{esquerda, y, esquerda + largura, y + MedeTexto(dono_, fonteTitulo_.get(), "Ág", largura).cy},
         fonteTitulo_.get());
  y += s(30);
  // Two lines: the database's version, and its date when it has one.
  const int linha = MedeTexto(dono_, fonte, "Ág", largura).cy;
  // Two lines of the normal font plus 2 scaled pixels.
  coloca(label18_, RECT{esquerda, y, esquerda + largura, y + 2 * linha + s(2)}, fonte);
  y += 2 * linha + s(12);
  const int largura7 = MedeTexto(dono_, fonte, kLabel7, largura).cx;
  coloca(label7_, RECT{esquerda, y, esquerda + largura7, y + linha}, fonte);
  // label14 continues the same line, 6 scaled pixels right of label7's measured width.
  const int x14 = esquerda + largura7 + s(6);
  coloca(label14_, RECT{x14, y, x14 + MedeTexto(dono_, fonte, kLabel14, largura).cx + s(2), y + linha}, fonte);
  y += linha + s(28);

  // The support block: the picture, the text beside it and the mail link under it.
  coloca(imgSupport_, RECT{esquerda, y, esquerda + s(kLadoImagem), y + s(kLadoImagem)}, fonte);
  const int xTexto = esquerda + s(kLadoImagem) + s(14);
  // The support text runs from the picture's right side, 14 pixels past it, to the page's right
  // margin.
  const int larguraTexto = esquerda + largura - xTexto;
  const int alturaSuporte = MedeTexto(dono_, fonte, TextoSuporte(kEmailSuporte), larguraTexto).cy;
  coloca(lblSuporte_, RECT{xTexto, y, xTexto + larguraTexto, y + alturaSuporte}, fonte);
  label22_.Coloca(xTexto - s(2), y + alturaSuporte + s(6), fonte);
}

void PaginaSobre::Preenche(Module1& m) {
  SetWindowTextA(label13_, TextoLabel13(kVersaoMaior, kVersaoMenor, kVersaoRevisao).c_str());
  PreencheLabel18(m);
}

void PaginaSobre::PreencheLabel18(Module1& m) { SetWindowTextA(label18_, TextoLabel18(m).c_str()); }

bool PaginaSobre::DesenhaItem(const DRAWITEMSTRUCT& item) {
  // The picture is this page's only owner-drawn control; false lets the main window offer the item
  // elsewhere.
  if (item.hwndItem != imgSupport_) return false;
  DesenhaEnvelope(item.hDC, item.rcItem, dpi_);
  return true;
}

bool PaginaSobre::CorTexto(HWND controle, COLORREF& cor) const {
  if (controle == label14_ || controle == label13_) {
    cor = v::kAzul;
    return true;
  }
  return false;
}

}  // namespace vq::win32
