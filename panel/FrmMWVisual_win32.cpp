/*
 * Lays out and paints the main window's frame for one DPI. LayoutPrincipal turns the client
 * rectangle into the rectangles of the header band, the close picture, the navigation column, the
 * bar row, the page area and the bottom bar, with each design size passed through S.
 * VisualPrincipal holds the fonts and the page brush made for its DPI, and Desenha builds a fresh
 * layout on every paint.
 */
#include "panel/FrmMWVisual_win32.h"

#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kAlturaCabecalho = 48;
constexpr int kLadoFechar = 24;
constexpr int kAlturaBarra = 60;
constexpr int kAlturaRodape = 46;
constexpr char kTitulo[] = "Varnel Quimbar";
// Label2, the window's heading on the band.
constexpr char kLabel2[] = "ADMINISTRAÇÃO - CONFIGURAÇÕES DO SISTEMA";

}  // namespace

LayoutPrincipal::LayoutPrincipal(const RECT& cliente, int dpi) : dpi_(dpi) {
  const int w = cliente.right, h = cliente.bottom;
  // The band is inset one pixel on the top and sides, which leaves room for the border that
  // DesenhaMoldura draws.
  cabecalho = {1, 1, w - 1, 1 + S(kAlturaCabecalho)};
  const int lado = S(kLadoFechar);
  // The close square sits S(12) in from the band's right edge and is centred vertically in the
  // band. In design pixels the band is 48 high and the square is 24, so the square starts 12 below
  // the band's top. Its bottom is filled in from its top on the next line.
  fechar = {w - 1 - S(12) - lado, cabecalho.top + (S(kAlturaCabecalho) - lado) / 2, w - 1 - S(12), 0};
  fechar.bottom = fechar.top + lado;
  navegacao = {1, cabecalho.bottom, 1 + S(kLarguraNavegacao), h - 1};
  barra = {navegacao.right + 1, cabecalho.bottom, w - 1, cabecalho.bottom + S(kAlturaBarra)};
  rodape = {navegacao.right + 1, h - 1 - S(kAlturaRodape), w - 1, h - 1};
  // The pages fill whatever space is left between the bar row and the bottom bar, to the right of
  // the navigation column's one-pixel divider.
  paginas = {navegacao.right + 1, barra.bottom, w - 1, rodape.top};
  tituloX = S(20);
}

int LayoutPrincipal::S(int px) const { return v::Escala(px, dpi_); }

VisualPrincipal::VisualPrincipal(int dpi)
    : dpi_(dpi),
      fonteTitulo_(v::Fonte(13, dpi, true)),
      fonteSubtitulo_(v::Fonte(10, dpi, false)),
      fonteControles_(v::Fonte(8, dpi, false)),
      pincelPaginas_(CreateSolidBrush(v::kFundo)) {}

void VisualPrincipal::Desenha(HDC dc, const RECT& cliente, bool fecharSobre, bool fecharPremido) const {
  const LayoutPrincipal l(cliente, dpi_);
  v::DesenhaMoldura(dc, cliente, l.cabecalho, l.tituloX, fonteTitulo_.get(), kTitulo);
  // The heading follows the product's title on the band, in white.
  {
    ScopedSelectObject f(dc, fonteTitulo_.get());
    SIZE tamanho{};
    // Subtracting 1 from sizeof leaves out the terminating NUL. The title is measured with its own
    // font selected, so the heading can start just past the title's real width.
    GetTextExtentPoint32A(dc, kTitulo, static_cast<int>(sizeof kTitulo - 1), &tamanho);
    ScopedSelectObject s(dc, fonteSubtitulo_.get());
    SetTextColor(dc, v::kBranco);
    RECT r = l.cabecalho;
    r.left = l.tituloX + tamanho.cx + l.S(14);
    // The heading stops S(8) before the close picture, and DT_END_ELLIPSIS trims a heading that
    // does not fit into that gap.
    r.right = l.fechar.left - l.S(8);
    DrawTextA(dc, kLabel2, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  v::DesenhaFechar(dc, l.fechar, dpi_, fecharSobre, fecharPremido);
  v::Preenche(dc, l.navegacao, v::kAzulClaro);
  const RECT divisa{l.navegacao.right, l.navegacao.top, l.navegacao.right + 1, l.navegacao.bottom};
  v::Preenche(dc, divisa, v::kLinha);
  // Rules that set the bar buttons and the bottom bar apart from the page.
  v::Preenche(dc, RECT{l.barra.left, l.barra.bottom - 1, l.barra.right, l.barra.bottom}, v::kLinha);
  v::Preenche(dc, RECT{l.rodape.left, l.rodape.top, l.rodape.right, l.rodape.top + 1}, v::kLinha);
}

}  // namespace vq::win32
