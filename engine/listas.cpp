#include "engine/listas.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scan.h"
#include "engine/storage/modINI.h"
#include "engine/storage/modSpecialFolder.h"
#include "platform/text.h"

namespace vq {
namespace {

constexpr std::size_t kMaxPalavras = 50;
constexpr char kChaveConfig[] = "HKLM\\Software\\Microsoft\\Internet Explorer\\Config";

bool TerminaCom(const std::string& texto, std::string_view fim) {
  return texto.size() >= fim.size() && texto.compare(texto.size() - fim.size(), fim.size(), fim) == 0;
}

std::string SemBrancosNasPontas(const std::string& texto) {
  const auto inicio = texto.find_first_not_of(' ');
  if (inicio == std::string::npos) return {};
  return texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
}

// Every piece between the separators, empty ones included.
std::vector<std::string> Divide(const std::string& texto, char separador) {
  std::vector<std::string> partes;
  std::size_t inicio = 0;
  for (;;) {
    const auto fim = texto.find(separador, inicio);
    if (fim == std::string::npos) {
      partes.push_back(texto.substr(inicio));
      return partes;
    }
    partes.push_back(texto.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
}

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

// Keys "1" to "qt", stopping at the first empty one; taken as stored. A keyword
// shorter than the keyword panel allows was never written by it: a one-letter
// release keyword would release almost every page, so such entries are passed
// over and the ones after them move up.
void CarregaSecao(const ArquivoINI* ini, const char* secao, std::array<std::string, 51>& palavras,
                  IListBox& lista) {
  palavras.fill("");
  lista.Clear();
  if (!ini) return;
  const auto n = Quantidade(ini->Le(secao, "qt", "0"));
  std::size_t guardadas = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    auto palavra = ini->Le(secao, std::to_string(i), "");
    if (palavra.empty()) break;
    if (SemBrancosNasPontas(palavra).size() < kTamanhoMinimoPalavra) continue;
    lista.AddItem(palavra, lista.ListCount());
    palavras[++guardadas] = std::move(palavra);
  }
}

// A title of the older list file as the keyword panel would take it as a keyword:
// cut where a NUL ends it, without blanks at the ends, at most
// kTamanhoMaximoPalavra characters, lower case (the scan lowers the titles it
// compares, so an upper-case keyword would never match). Nothing when it is
// shorter than the panel allows.
std::optional<std::string> PalavraImportada(const std::string& titulo) {
  auto palavra = SemBrancosNasPontas(titulo.substr(0, titulo.find('\0')));
  palavra = SemBrancosNasPontas(palavra.substr(0, kTamanhoMaximoPalavra));
  if (palavra.size() < kTamanhoMinimoPalavra) return std::nullopt;
  return Minusculas(palavra);
}

// The keywords that earlier starts took from a personal.dat that stayed, or found
// already in their list, one a line as "keyword=N" (block) or "keyword=S"
// (release). It lives in the data folder beside personal.idx because the program
// can write there in any account, as it must to save the keywords themselves.
constexpr char kArquivoTomados[] = "personal.imp";

// A record that is missing, or that cannot be read, holds nothing: the titles are
// then looked at as at a first import.
std::set<std::string> LeTomados(platform::IFileSystem& arquivos, const std::string& caminho) {
  if (caminho.empty() || !arquivos.Attributes(caminho)) return {};
  const auto texto = arquivos.ReadWhole(caminho);
  if (!texto) return {};
  const auto linhas = Linhas(*texto);
  return {linhas.begin(), linhas.end()};
}

std::string TextoTomados(const std::set<std::string>& linhas) {
  std::string texto;
  for (const auto& l : linhas) texto += l + "\r\n";
  return texto;
}

// The record speaks only of the file it was made from: a personal.dat that comes
// later is another list, and its titles are all to be taken.
void ApagaTomados(platform::IFileSystem& arquivos, const std::string& caminho) {
  if (!caminho.empty() && arquivos.Attributes(caminho)) arquivos.RemoveFile(caminho);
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
  // Read once for both sections.
  std::optional<ArquivoINI> ini;
  if (!arquivo.empty()) ini.emplace(m.sys.files, m.sys.folders, arquivo);
  CarregaSecao(ini ? &*ini : nullptr, "LB", m.PalavrasLiberacao, m.frmMW->List1());
  CarregaSecao(ini ? &*ini : nullptr, "BL", m.PalavrasBloqueio, m.frmMW->List3());
}

void CarregaListas(Module1& m) {
  m.ListaBloqueio.assign(1, "");
  m.ListaLiberacao.assign(1, "");
  LimpaJanelasVistas(m);
  const auto arquivo = ArquivoDados(m, "personal.ndx");
  if (arquivo.empty()) return;
  auto& arquivos = m.sys.files;
  if (!arquivos.Attributes(arquivo) && !arquivos.WriteWhole(arquivo, "")) return;
  const auto texto = arquivos.ReadWhole(arquivo);
  if (!texto) return;
  for (const auto& linha : Linhas(*texto)) {
    // A line "=N" would put an empty title into the list, where it would end the
    // search before the titles after it.
    if (linha.size() <= 2) continue;
    if (TerminaCom(linha, "=N")) {
      m.ListaBloqueio.push_back(linha.substr(0, linha.size() - 2));
    } else if (TerminaCom(linha, "=S")) {
      m.ListaLiberacao.push_back(linha.substr(0, linha.size() - 2));
    }
  }
}

void AtualizaAplicativos(Module1& m, std::string& texto) {
  if (texto.empty()) {
    texto = m.RegistroWindows.ReadString(kChaveConfig, "LA", "");
  } else {
    m.RegistroWindows.WriteString(kChaveConfig, "LA", texto);
  }
  DefineAplicativos(m, texto);
}

void DefineAplicativos(Module1& m, std::string& texto) {
  texto = SemBrancosNasPontas(texto);
  m.ListaAplicativos = Divide(texto, ';');
  LimpaJanelasVistas(m);
}

std::string TextoAplicativos(const Module1& m) {
  std::string texto;
  for (std::size_t i = 0; i < m.ListaAplicativos.size(); ++i) {
    if (i > 0) texto += ';';
    texto += m.ListaAplicativos[i];
  }
  return texto;
}

void ImportaPersonalDat(Module1& m) {
  m.TomadosPendentes.clear();
  const auto pasta = PastaEspecial(m.sys.folders, kCsidlSystemX86);
  // Without the system folder the name alone would mean the current folder.
  if (pasta.empty()) return;
  const auto arquivo = pasta + "personal.dat";
  const auto caminhoTomados = ArquivoDados(m, kArquivoTomados);
  auto& arquivos = m.sys.files;
  if (!arquivos.Attributes(arquivo)) {
    // Only a file that is not there is gone: one that may not be looked at
    // (access denied) is still there, and its record must stay for the start
    // that can read it.
    if (arquivos.LastError() == platform::FileError::kNotFound) ApagaTomados(arquivos, caminhoTomados);
    return;
  }
  // Read as it is: reading a hidden, system or read-only file needs no change of
  // its attributes, which a standard account may not make in the system folder,
  // and the deletion clears them itself.
  const auto texto = arquivos.ReadWhole(arquivo);
  if (!texto) return;

  auto tomados = LeTomados(arquivos, caminhoTomados);
  auto& frm = *m.frmMW;
  bool esperando = false;
  bool acrescentou = false;
  bool novosTomados = false;
  for (const auto& linha : Linhas(*texto)) {
    const bool bloqueia = TerminaCom(linha, "=N");
    if (!bloqueia && !TerminaCom(linha, "=S")) continue;
    const auto entrada = PalavraImportada(RemoveSufixoNavegador(linha.substr(0, linha.size() - 2)));
    // A short keyword would be found in almost every title (a one-letter release
    // keyword releases nearly every page): such a title is never taken, so it is
    // dropped rather than kept waiting.
    if (!entrada) continue;
    auto marca = *entrada + (bloqueia ? "=N" : "=S");
    // Dealt with at an earlier start: the administrator may have removed it since.
    if (tomados.count(marca)) continue;
    auto& lista = bloqueia ? frm.List3() : frm.List1();
    if (!frm.ExisteItem(*entrada, lista)) {
      // The keyword arrays hold 50 a list; what does not fit waits in the file
      // until the administrator makes room.
      if (lista.ListCount() >= static_cast<int>(kMaxPalavras)) {
        esperando = true;
        continue;
      }
      lista.AddItem(*entrada, 0);
      acrescentou = true;
    }
    tomados.insert(std::move(marca));
    novosTomados = true;
  }
  // Until a save succeeds the new keywords live only in the list boxes: the file
  // stays for the next start, which takes them again.
  const bool salvas = !acrescentou || frm.SalvaExcecoes().empty();
  // A file that is gone brings nothing back. One that stays, because a title
  // waits for room or because a standard account may not delete in the system
  // folder, is read again at every start: the record keeps it from bringing back
  // what the administrator removes.
  if (salvas && !esperando && arquivos.RemoveFile(arquivo)) {
    ApagaTomados(arquivos, caminhoTomados);
    return;
  }
  if (!novosTomados) return;
  // Recorded at the first save that succeeds, so that a keyword the
  // administrator removes after a failed save, and then applies, stays removed.
  m.TomadosPendentes = TextoTomados(tomados);
  if (salvas) ExcecoesSalvas(m);
}

void ExcecoesSalvas(Module1& m) {
  if (m.TomadosPendentes.empty()) return;
  const auto caminho = ArquivoDados(m, kArquivoTomados);
  // A record that cannot be written waits for the next save.
  if (!caminho.empty() && m.sys.files.WriteWhole(caminho, m.TomadosPendentes, platform::kAttrHidden)) {
    m.TomadosPendentes.clear();
  }
}

}  // namespace vq
