/*
 * Writes released or blocked page titles into personal.ndx and drives the history panel's model.
 * GravaPaginas merges the titles into the file's existing lines: it indexes each title's first
 * line, rewrites that line or appends a new one, marks later lines of the same title for dropping
 * and writes the file back whole. Grava collects a list's ticked entries, hands them to
 * GravaPaginas and, only when that succeeds, removes them from the list and reloads the engine's
 * lists. Abre sets the page, the OK caption and the heading pictures before Visivel, so the
 * window's hooks see the final state when the panel appears.
 */
#include "panel/panels/PainelHistorico.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/listas.h"
#include "engine/scan.h"
#include "panel/Ajuda.h"
#include "panel/panels/Historico.h"
#include "platform/text.h"

namespace vq {
namespace {

// The title a line carries: the text before its last two characters ("=" and
// the value); none for other lines.
std::string_view TituloDaLinha(std::string_view linha) {
  // A title line ends in "=" and one value character: "Page=N" has '=' at index 4, size 6, and
  // gives "Page"; "[persona]" and "x=" give none.
  if (linha.size() < 3 || linha[linha.size() - 2] != '=') return {};
  return linha.substr(0, linha.size() - 2);
}

bool EhSecao(std::string_view linha) {
  // The line is lowercased before comparing, so "[Persona]" also counts as the section line.
  return Minusculas(linha) == std::string("[") + kSecaoPaginas + "]";
}

// A title must fit one line of the file; a CR or LF inside it would split it into several lines.
std::string UmaLinha(std::string v) {
  std::replace(v.begin(), v.end(), '\r', ' ');
  std::replace(v.begin(), v.end(), '\n', ' ');
  return v;
}

bool AlgumMarcado(const IListBox& l) {
  for (int i = 0; i < l.ListCount(); ++i) {
    if (l.Selected(i)) return true;
  }
  return false;
}

}  // namespace

bool GravaPaginas(Module1& m, const std::vector<std::string>& titulos, char valor) {
  const std::string arquivo = ArquivoDados(m, kArquivoPaginas);
  if (arquivo.empty()) return false;
  auto& arquivos = m.sys.files;
  std::vector<std::string> linhas;
  // A file that is not there starts from no lines at all.
  if (arquivos.Attributes(arquivo)) {
    // A file that is there but cannot be read must not be replaced by the new
    // titles alone.
    const auto texto = arquivos.ReadWhole(arquivo);
    if (!texto) return false;
    linhas = Linhas(*texto);
  }
  // The section line is added at the top only when no line matches; an existing one is kept
  // wherever it stands.
  if (std::none_of(linhas.begin(), linhas.end(), [](const std::string& l) { return EhSecao(l); })) {
    linhas.insert(linhas.begin(), std::string("[") + kSecaoPaginas + "]");
  }

  // Where each title stands now; later lines of a title are dropped as it is
  // written.
  std::unordered_map<std::string, std::size_t> onde;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const auto t = TituloDaLinha(linhas[i]);
    // emplace keeps the first index of a title: with lines "A=S" then "A=N", A maps to 0.
    if (!t.empty()) onde.emplace(std::string(t), i);
  }
  std::vector<bool> apaga(linhas.size(), false);
  for (const auto& original : titulos) {
    const std::string titulo = UmaLinha(original);
    if (titulo.empty()) continue;
    const std::string linha = titulo + "=" + valor;
    const auto achado = onde.find(titulo);
    if (achado == onde.end()) {
      // Recording the appended line lets a repeat of the title later in titulos replace it rather
      // than append a second line.
      onde.emplace(titulo, linhas.size());
      linhas.push_back(linha);
      apaga.push_back(false);
      continue;
    }
    linhas[achado->second] = linha;
    for (std::size_t i = achado->second + 1; i < linhas.size(); ++i) {
      if (!apaga[i] && TituloDaLinha(linhas[i]) == titulo) apaga[i] = true;
    }
  }

  std::string texto;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    // Empty lines are dropped too, so blank lines of the existing file do not survive the rewrite.
    if (apaga[i] || linhas[i].empty()) continue;
    texto += linhas[i];
    texto += "\r\n";
  }
  return arquivos.WriteWhole(arquivo, texto);
}

void PainelHistorico::Abre(int pagina, bool modal, const std::string& botao) {
  labelH_Click(pagina);
  Command12Caption.Set(botao);
  if (modal) {
    // Page 1, the blocked pages, shows the release picture; page 2 shows the block picture.
    Label11.Set(pagina == 1 ? kLabel11Bloqueadas : kLabel11Liberadas);
    ImgBloquearSitesVisivel.Set(pagina == 2);
    ImgLiberarSitesVisivel.Set(pagina == 1);
  } else {
    ImgBloquearSitesVisivel.Set(false);
    ImgLiberarSitesVisivel.Set(false);
  }
  Visivel.Set(true);
}

void PainelHistorico::AbreBloquear(bool modal, const std::string& botao) { Abre(2, modal, botao); }

void PainelHistorico::AbreLiberar(bool modal, const std::string& botao) { Abre(1, modal, botao); }

void PainelHistorico::labelH_Click(int indice) {
  // Any other index is ignored and the page stays as it was.
  if (indice == 1 || indice == 2) Pagina.Set(indice);
}

void PainelHistorico::Grava(IListBox& lista, char valor, const char* msgNenhum) {
  std::vector<std::string> titulos;
  for (int i = 0; i < lista.ListCount(); ++i) {
    // Each ticked entry passes through RemoveSufixoNavegador before it is written, so the list
    // text and the stored title can differ.
    if (lista.Selected(i)) titulos.push_back(RemoveSufixoNavegador(lista.List(i)));
  }
  if (titulos.empty()) {
    janela_.Mensagem(msgNenhum);
    return;
  }
  // All or nothing: on a failure every entry stays, and nothing is reloaded.
  if (!GravaPaginas(m_, titulos, valor)) {
    janela_.Mensagem(kMsgFalhaPaginas);
    return;
  }
  // i advances only past a kept entry, because RemoveItem shifts later entries down: with ticks at
  // 1 and 2, removing 1 moves the old 2 to 1, which is checked next.
  for (int i = 0; i < lista.ListCount();) {
    if (lista.Selected(i)) {
      lista.RemoveItem(i);
    } else {
      ++i;
    }
  }
  // The engine's lists are reloaded only after the write succeeded.
  CarregaListas(m_);
}

void PainelHistorico::Command8_Click() { Grava(bloqueados_, kLiberada, kMsgSelecioneLiberar); }

void PainelHistorico::Command6_Click() { Grava(visitados_, kBloqueada, kMsgSelecioneBloquear); }

void PainelHistorico::Command9_Click() {
  // The list is emptied before SalvaHistorico, with no question asked, so the saved history has no
  // entries for it.
  bloqueados_.Clear();
  SalvaHistorico(m_, bloqueados_, visitados_);
}

void PainelHistorico::Command7_Click() {
  visitados_.Clear();
  SalvaHistorico(m_, bloqueados_, visitados_);
}

void PainelHistorico::Command12_Click() {
  IListBox& lista = Pagina() == 1 ? bloqueados_ : visitados_;
  // The question comes only when something is ticked; No clears the ticks, so nothing is written.
  if (AlgumMarcado(lista)) {
    const bool sim = janela_.Pergunta(Pagina() == 1 ? "Deseja liberar os itens que estão marcados?"
                                                    : "Deseja bloquear os itens que estão marcados?");
    if (sim) {
      if (Pagina() == 1) {
        Command8_Click();
      } else {
        Command6_Click();
      }
    } else {
      for (int i = 0; i < lista.ListCount(); ++i) lista.SetSelected(i, false);
    }
  }
  // The caption must equal kOkNaJanela exactly, trailing blank included; any other caption runs
  // the window's OK.
  if (Command12Caption() == kOkNaJanela) {
    Visivel.Set(false);
  } else {
    janela_.Command14_Click();
  }
}

const char* PainelHistorico::TopicoAjuda() const {
  // Page 1 is the blocked pages, from which titles are released, hence the release topic.
  return Pagina() == 1 ? kTopicoLiberarSites : kTopicoBloquearSites;
}

}  // namespace vq
