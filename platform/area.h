#pragma once
// Window geometry that does not need Windows: where a window goes so that it
// stays inside a monitor's work area.
namespace vq::platform {

// Edges in pixels, right and bottom exclusive (as a Windows RECT).
struct Retangulo {
  int esquerda = 0, topo = 0, direita = 0, base = 0;
  int Largura() const { return direita - esquerda; }
  int Altura() const { return base - topo; }
  bool operator==(const Retangulo&) const = default;
};

// The window moved the least distance that puts it inside `area`; a window wider
// or taller than the area is cut to the area's size on that side and placed at
// its left or top edge.
Retangulo DentroDaArea(const Retangulo& janela, const Retangulo& area);

// A window of this size centred on the area, then kept inside it.
Retangulo CentradoNaArea(int largura, int altura, const Retangulo& area);

}  // namespace vq::platform
