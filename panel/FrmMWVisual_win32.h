#pragma once
// The main window's look: the border, the header band with the product title and
// the close picture, the navigation column on the left and the page area that
// the pages fill.
#include <windows.h>

#include "platform/win32/scoped.h"

namespace vq::win32 {

// The window's height: 6750 twips at 15 twips a pixel. Its width is the
// navigation column's and what the pages' texts need (about 10575 twips at 96 dpi).
inline constexpr int kAlturaPrincipal = 450;
inline constexpr int kLarguraNavegacao = 168;

struct LayoutPrincipal {
  LayoutPrincipal(const RECT& cliente, int dpi);
  int S(int px) const;

  // The bar buttons' row above the pages and the bottom bar below them.
  RECT cabecalho{}, fechar{}, navegacao{}, barra{}, paginas{}, rodape{};
  int tituloX = 0;

 private:
  int dpi_;
};

class VisualPrincipal {
 public:
  explicit VisualPrincipal(int dpi);

  int Dpi() const { return dpi_; }
  HFONT FonteControles() const { return fonteControles_.get(); }
  HBRUSH PincelPaginas() const { return pincelPaginas_.get(); }
  // Draws everything but the controls.
  void Desenha(HDC dc, const RECT& cliente, bool fecharSobre, bool fecharPremido) const;

 private:
  int dpi_;
  GdiObject<HFONT> fonteTitulo_, fonteSubtitulo_, fonteControles_;
  GdiObject<HBRUSH> pincelPaginas_;
};

}  // namespace vq::win32
