#include "engine/listas.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "engine/storage/modINI.h"
#include "engine/storage/modSpecialFolder.h"

namespace vq {
namespace {

constexpr std::size_t kMaxPalavras = 50;

// "qt" as the keyword panel writes it: a decimal count. Anything else counts as no
// keywords, and a count above the array's size loads what fits, so that one bad
// section never keeps the other from loading.
std::size_t Quantidade(const std::string& texto) {
  int n = 0;
  const char* fim = texto.data() + texto.size();
  const auto [p, erro] = std::from_chars(texto.data(), fim, n);
  if (erro != std::errc() || p != fim || n <= 0) return 0;
  return std::min(static_cast<std::size_t>(n), kMaxPalavras);
}

// Keys "1" to "qt", stopping at the first empty one; taken as stored.
void CarregaSecao(Module1& m, const std::string& arquivo, const char* secao, std::array<std::string, 51>& palavras,
                  IListBox& lista) {
  palavras.fill("");
  lista.Clear();
  if (arquivo.empty()) return;
  const auto n = Quantidade(LeINI(m.sys.profile, secao, "qt", arquivo, "0"));
  for (std::size_t i = 1; i <= n; ++i) {
    auto palavra = LeINI(m.sys.profile, secao, std::to_string(i), arquivo, "");
    if (palavra.empty()) break;
    lista.AddItem(palavra, lista.ListCount());
    palavras[i] = std::move(palavra);
  }
}

}  // namespace

std::string ArquivoDados(const Module1& m, std::string_view nome) {
  if (m.PastaDados.empty()) return {};
  return m.PastaDados + "\\" + std::string(nome);
}

std::string PastaConfig(Module1& m) {
  auto& pastas = m.sys.folders;
  auto& arquivos = m.sys.files;
  const auto base = PastaEspecial(pastas, kCsidlCommonAppData);
  if (!PastaExiste(arquivos, base)) {
    // The data folder is kept without a trailing backslash, so that the files'
    // paths get a single separator.
    auto windows = PastaEspecial(pastas, kCsidlWindows);
    if (!windows.empty()) windows.pop_back();
    return windows;
  }
  const auto pasta = base + "Config";
  if (PastaExiste(arquivos, pasta)) return pasta;
  arquivos.CreateFolder(pasta);
  if (!PastaExiste(arquivos, pasta)) return {};
  arquivos.SetAttributes(pasta, platform::kAttrHidden | platform::kAttrSystem);
  return pasta;
}

void CarregaExcecoes(Module1& m) {
  const auto arquivo = ArquivoDados(m, "personal.idx");
  CarregaSecao(m, arquivo, "LB", m.PalavrasLiberacao, m.frmMW->List1());
  CarregaSecao(m, arquivo, "BL", m.PalavrasBloqueio, m.frmMW->List3());
}

}  // namespace vq
