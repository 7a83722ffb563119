#include "panel/Icones_win32.h"

#include <cmath>
#include <functional>

#include "platform/win32/scoped.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

// Runs `desenha` twice, on the colour picture (the shape in `cor` on black) and
// on the mask (the shape in black on white: white is transparent).
Icone FazIcone(int lado, COLORREF cor, const std::function<void(HDC, COLORREF)>& desenha) {
  ScopedGetDC tela(nullptr);
  GdiObject<HBITMAP> cores(CreateCompatibleBitmap(tela, lado, lado));
  GdiObject<HBITMAP> mascara(CreateBitmap(lado, lado, 1, 1, nullptr));
  if (!cores.get() || !mascara.get()) return Icone();
  const RECT tudo{0, 0, lado, lado};
  {
    HDC dc = CreateCompatibleDC(tela);
    {
      ScopedSelectObject b(dc, cores.get());
      FillRect(dc, &tudo, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      desenha(dc, cor);
    }
    {
      ScopedSelectObject b(dc, mascara.get());
      FillRect(dc, &tudo, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      desenha(dc, RGB(0, 0, 0));
    }
    DeleteDC(dc);
  }
  ICONINFO info{TRUE, 0, 0, mascara.get(), cores.get()};
  return Icone(CreateIconIndirect(&info));
}

}  // namespace

Icone IconeAtualizar(int lado) {
  return FazIcone(lado, visual::kAzul, [lado](HDC dc, COLORREF cor) {
    const double c = lado / 2.0, raio = lado * 0.32;
    const int espessura = lado >= 20 ? 3 : 2;
    GdiObject<HPEN> caneta(CreatePen(PS_SOLID, espessura, cor));
    GdiObject<HBRUSH> pincel(CreateSolidBrush(cor));
    ScopedSelectObject p(dc, caneta.get());
    ScopedSelectObject b(dc, pincel.get());
    const auto ponto = [&](double graus, double r) {
      const double a = graus * 3.14159265358979 / 180.0;
      return POINT{static_cast<LONG>(std::lround(c + r * std::cos(a))), static_cast<LONG>(std::lround(c - r * std::sin(a)))};
    };
    // Most of a circle, counter-clockwise from 40 to 320 degrees...
    const POINT inicio = ponto(40, raio), fim = ponto(320, raio);
    const int e = static_cast<int>(std::lround(c - raio)), d = static_cast<int>(std::lround(c + raio));
    Arc(dc, e, e, d, d, inicio.x, inicio.y, fim.x, fim.y);
    // ...with an arrow head at its start, pointing into the gap.
    const double ponta = lado * 0.2;
    const POINT cabeca[3] = {ponto(40, raio + ponta), ponto(40, raio - ponta), ponto(16, raio)};
    Polygon(dc, cabeca, 3);
  });
}

}  // namespace vq::win32
