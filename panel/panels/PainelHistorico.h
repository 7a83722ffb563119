#pragma once
// The history panel PictureHistorico: the blocked pages (page 1, ListLogBloqueados)
// from which the administrator releases titles, and the visited pages (page 2,
// ListLogVisitados) from which they block titles; both written to personal.ndx,
// in effect at once; "Limpar lista" empties a list.
//
// Like the keyword panel's, the OK button Command12 carries the panel's mode in
// its caption: "&OK " inside the open window (the OK hides the panel), "&OK" from
// the tray menu while the window was hidden (the OK runs the window's OK).
#include <string>
#include <vector>

#include "engine/ListBox.h"
#include "engine/Module1.h"
#include "panel/Controles.h"
#include "panel/panels/PainelExcecoes.h"

namespace vq {

inline constexpr char kArquivoPaginas[] = "personal.ndx";
inline constexpr char kSecaoPaginas[] = "persona";
inline constexpr char kLiberada = 'S';
inline constexpr char kBloqueada = 'N';

inline constexpr char kLabel11Bloqueadas[] = "Abaixo são listadas as páginas que foram bloqueadas.";
inline constexpr char kLabel11Liberadas[] = "Abaixo são listadas as páginas que foram liberadas.";
inline constexpr char kMsgSelecioneLiberar[] = "Primeiro selecione na lista o(s) site(s) que deseja liberar";
inline constexpr char kMsgSelecioneBloquear[] = "Primeiro selecione na lista o(s) site(s) que deseja bloquear";
inline constexpr char kMsgFalhaPaginas[] =
    "Não foi possível acessar o arquivo de configuração\r\r"
    "É presiso estar logado no Windows com permissão de administrador para alterar esta configuração";

// Writes every title with `valor` (kLiberada or kBloqueada) into personal.ndx in
// one go: a "[persona]" line, then one line per title, the title, "=" and the
// value, CR LF. A title's line is replaced in place (the last choice wins),
// further lines of the same title are dropped, a new title is appended. Line
// breaks in a title become blanks; an empty title is no page and is skipped. The
// file is replaced whole (never hidden); on any failure it stays as it was and
// false is returned. The lines are the file's own: no blank is trimmed, a title
// may hold "=" or begin with "[", as the engine's reader expects.
bool GravaPaginas(Module1& m, const std::vector<std::string>& titulos, char valor);

// What the panel needs of its window.
class IJanelaHistorico {
 public:
  virtual ~IJanelaHistorico() = default;
  virtual void Mensagem(const std::string& texto) = 0;
  virtual bool Pergunta(const std::string& texto) = 0;
  // The window's OK: saves every setting and hides the window when that succeeds.
  virtual void Command14_Click() = 0;
};

class PainelHistorico {
 public:
  PainelHistorico(Module1& m, IListBox& bloqueados, IListBox& visitados, IJanelaHistorico& janela)
      : m_(m), bloqueados_(bloqueados), visitados_(visitados), janela_(janela) {}
  PainelHistorico(const PainelHistorico&) = delete;
  PainelHistorico& operator=(const PainelHistorico&) = delete;

  Propriedade<bool> Visivel{false};  // PictureHistorico shown
  // The list page shown: 1 blocked pages (PicHistorico(1), at start), 2 visited.
  Propriedade<int> Pagina{1};
  Propriedade<std::string> Label11{kLabel11Bloqueadas};
  Propriedade<bool> ImgBloquearSitesVisivel{false};
  Propriedade<bool> ImgLiberarSitesVisivel{false};
  Propriedade<std::string> Command12Caption{kOkDaBandeja};

  // The panel on the visited pages (to block) or the blocked pages (to release).
  // `modal` shows the heading and sets the hint; `botao` is Command12's caption.
  // The window hides the keyword panel.
  void AbreBloquear(bool modal = false, const std::string& botao = kOkNaJanela);
  void AbreLiberar(bool modal = false, const std::string& botao = kOkNaJanela);
  void labelH_Click(int indice);

  void Command8_Click();  // release the ticked blocked pages
  void Command6_Click();  // block the ticked visited pages
  void Command9_Click();  // "Limpar lista" of the blocked pages
  void Command7_Click();  // "Limpar lista" of the visited pages
  void Command12_Click();  // the panel's OK and its close picture Image2

  // Label6's topic: the page shown decides.
  const char* TopicoAjuda() const;

 private:
  void Abre(int pagina, bool modal, const std::string& botao);
  void Grava(IListBox& lista, char valor, const char* msgNenhum);

  Module1& m_;
  IListBox& bloqueados_;
  IListBox& visitados_;
  IJanelaHistorico& janela_;
};

}  // namespace vq
