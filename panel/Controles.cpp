#include "panel/Controles.h"

namespace vq {

bool CaixaMarcacao::SetValue(int valor) {
  if (valor < 0 || valor > 2) return false;
  Muda(valor, Origem::Programa);
  return true;
}

void CaixaMarcacao::Clicar() { Muda(valor_ == 1 ? 0 : 1, Origem::Usuario); }

void CaixaMarcacao::Muda(int valor, Origem origem) {
  if (valor == valor_) return;
  valor_ = valor;
  if (Exibe) Exibe(valor_);
  if (Click) Click(origem);
}

void ParOpcoes::Escolhe(int indice) {
  if ((indice != 1 && indice != 2) || indice == escolhida_) return;
  escolhida_ = indice;
  if (Exibe) Exibe(escolhida_);
  if (Click) Click(escolhida_);
}

void CaixaTexto::SetText(std::string texto) {
  if (texto == texto_) return;
  texto_ = std::move(texto);
  if (Exibe) Exibe(texto_);
  if (Change) Change();
}

void CaixaTexto::Editado(std::string texto) {
  if (texto == texto_) return;
  texto_ = std::move(texto);
  if (Change) Change();
}

}  // namespace vq
