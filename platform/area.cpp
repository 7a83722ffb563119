/*
 * Keeps a window rectangle inside a work area axis by axis, shrinking each side's length to fit
 * before sliding its start; centring reuses the same clamp.
 */
#include "platform/area.h"

namespace vq::platform {
namespace {

// One axis: the start and the length inside [inicio, fim).
void Encaixa(int& comeco, int& tamanho, int inicio, int fim) {
  if (tamanho > fim - inicio) tamanho = fim - inicio;
  if (tamanho < 0) tamanho = 0;
  // E.g. area [0,100), start 80, length 50: the end 130 passes 100, so the start becomes 50.
  if (comeco + tamanho > fim) comeco = fim - tamanho;
  if (comeco < inicio) comeco = inicio;
}

}  // namespace

Retangulo DentroDaArea(const Retangulo& janela, const Retangulo& area) {
  int x = janela.esquerda, y = janela.topo, w = janela.Largura(), h = janela.Altura();
  Encaixa(x, w, area.esquerda, area.direita);
  Encaixa(y, h, area.topo, area.base);
  return {x, y, x + w, y + h};
}

Retangulo CentradoNaArea(int largura, int altura, const Retangulo& area) {
  const int x = area.esquerda + (area.Largura() - largura) / 2;
  const int y = area.topo + (area.Altura() - altura) / 2;
  return DentroDaArea({x, y, x + largura, y + altura}, area);
}

}  // namespace vq::platform
