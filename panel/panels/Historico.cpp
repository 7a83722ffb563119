#include "panel/panels/Historico.h"

#include <algorithm>
#include <string_view>

#include "engine/Bloqueio.h"

namespace vq {
namespace {

constexpr std::string_view kPrefixoBloqueado = "B:";
constexpr std::string_view kPrefixoVisitado = "L:";

void Escreve(std::string& texto, std::string_view prefixo, const IListBox& lista) {
  const int n = std::min(lista.ListCount(), kMaximoHistorico);
  for (int i = 0; i < n; ++i) {
    // A title is outside input: a line break in it would make a line of its own,
    // an entry of either list at the next start.
    std::string titulo = lista.List(i);
    std::replace(titulo.begin(), titulo.end(), '\r', ' ');
    std::replace(titulo.begin(), titulo.end(), '\n', ' ');
    texto += prefixo;
    texto += titulo;
    texto += "\r\n";
  }
}

}  // namespace

std::string CaminhoHistorico(const Module1& m) {
  // Without a data folder the bare name would land in whatever the current
  // folder happens to be.
  return m.PastaDados.empty() ? std::string() : m.PastaDados + "\\" + kArquivoHistorico;
}

void CarregaHistorico(Module1& m, IListBox& bloqueados, IListBox& visitados) {
  const std::string caminho = CaminhoHistorico(m);
  if (caminho.empty()) return;
  const auto conteudo = m.sys.files.ReadWhole(caminho);
  if (!conteudo) return;

  std::string_view resto = *conteudo;
  while (!resto.empty()) {
    // Lines end in CR LF; a lone CR or LF (a file edited by hand) ends one too.
    const auto fim = resto.find_first_of("\r\n");
    const std::string_view linha = resto.substr(0, fim);
    if (fim == std::string_view::npos) {
      resto = {};
    } else {
      const bool crlf = resto[fim] == '\r' && fim + 1 < resto.size() && resto[fim + 1] == '\n';
      resto.remove_prefix(fim + (crlf ? 2 : 1));
    }
    IListBox* lista = linha.substr(0, 2) == kPrefixoVisitado    ? &visitados
                      : linha.substr(0, 2) == kPrefixoBloqueado ? &bloqueados
                                                                 : nullptr;
    if (lista && lista->ListCount() < kMaximoEntradasHistorico) {
      lista->AddItem(TituloGuardado(linha.substr(2)), lista->ListCount(), 0);
    }
  }
  m.sys.files.SetAttributes(caminho, platform::kAttrHidden);
}

std::string TextoHistorico(const IListBox& bloqueados, const IListBox& visitados) {
  std::string texto;
  Escreve(texto, kPrefixoBloqueado, bloqueados);
  Escreve(texto, kPrefixoVisitado, visitados);
  return texto;
}

bool SalvaHistorico(Module1& m, const IListBox& bloqueados, const IListBox& visitados) {
  const std::string caminho = CaminhoHistorico(m);
  if (caminho.empty()) return false;
  return m.sys.files.WriteWhole(caminho, TextoHistorico(bloqueados, visitados), platform::kAttrHidden);
}

}  // namespace vq
