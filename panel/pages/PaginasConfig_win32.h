#pragma once
// The configuration pages inside the main window: the blocking page "Bloqueio",
// the options page "Opções" and the password page "Senha", the tabs of the
// navigation column that switch them and the about page "Sobre" (whose controls
// the main window puts on it with NaPagina), and the buttons "&Aplicar" and
// "&Ok". The
// controls are the main window's own children; this class creates them, binds
// them to the settings (Configuracoes) and answers their notifications, which the
// main window passes on ("&Ok" excepted: hiding the window is the main window's).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "panel/pages/Configuracoes.h"
#include "panel/pages/JanelaConfig.h"
#include "platform/win32/scoped.h"

namespace vq::win32 {

// Control ids (the end-to-end tests find the controls by them).
inline constexpr int kIdMenu0 = 1100;      // the tabs: kIdMenu0 + page index
inline constexpr int kIdCommand13 = 1013;  // "&Aplicar"
inline constexpr int kIdCommand14 = 1014;  // "&Ok"
inline constexpr int kIdCheckApp = 1120;
inline constexpr int kIdCheck1 = 1121;
inline constexpr int kIdCheck2 = 1122;
inline constexpr int kIdCheck3 = 1123;
inline constexpr int kIdCheck5 = 1125;
inline constexpr int kIdCheck6 = 1126;
inline constexpr int kIdCheck7 = 1127;
inline constexpr int kIdCheck8 = 1128;
inline constexpr int kIdCheck9 = 1129;
inline constexpr int kIdChkDown = 1130;
inline constexpr int kIdCheckORKUT = 1131;
inline constexpr int kIdCheckEx = 1132;
inline constexpr int kIdCheckAviso = 1133;
inline constexpr int kIdChkTray = 1134;
inline constexpr int kIdOption1 = 1140;  // kIdOption1 + 1 and + 2
inline constexpr int kIdText1 = 1151;
inline constexpr int kIdText2 = 1152;
inline constexpr int kIdText3 = 1153;
inline constexpr int kIdImgNivel = 1160;

inline constexpr int kPaginaOpcoes = 1;
// NaPagina's page for a control of the window's own that every page shows.
inline constexpr int kTodasPaginas = -1;

class PaginasConfig {
 public:
  explicit PaginasConfig(Configuracoes& config) : config_(config) {}
  PaginasConfig(const PaginasConfig&) = delete;
  PaginasConfig& operator=(const PaginasConfig&) = delete;

  // The width of the page area that the pages' texts need in this font at this
  // DPI, in pixels: the window is made that wide.
  int LarguraDasPaginas(HFONT fonte, int dpi) const;
  // Creates the controls in `dono` (in their tab order: the tabs, then each page
  // from top to bottom, then Apply and OK) and places them: the tabs in the
  // navigation column, the pages in the page area, "&Aplicar" and "&Ok" at the
  // right of the bottom bar; page 0 shows.
  void Cria(HWND dono, const RECT& navegacao, const RECT& paginas, const RECT& rodape, HFONT fonte, int dpi);
  // Places every control again, for another DPI (its font and areas).
  void Dispoe(const RECT& navegacao, const RECT& paginas, const RECT& rodape, HFONT fonte, int dpi);
  // A control of the main window's that belongs to a page (kTodasPaginas: to
  // every page): it shows with the page and takes its tab place after the page's
  // own controls. The main window places it.
  void NaPagina(HWND controle, int pagina);
  // An overlay panel covers the window: every control put here and the tabs hide
  // until it goes, whatever page is chosen meanwhile.
  void Cobre(bool coberta);

  // A notification from one of the controls; false when the id is not one of ours.
  bool Comando(int id, int notificacao);
  // WM_DRAWITEM of the tabs, the headings and the strength picture; false when the
  // item is not ours.
  bool DesenhaItem(const DRAWITEMSTRUCT& item);

  // A tab shows the hand pointer.
  bool EhAba(HWND controle) const;

  // Shows page `pagina` (0 to 3; another number does nothing) and marks its tab.
  void Menu(int pagina);
  int Pagina() const { return pagina_; }
  void Foco(IJanelaConfig::Campo campo);

  // Runs after every Menu, with the page shown (the about page fills itself).
  std::function<void(int)> PaginaMostrada;

 private:
  // Where a control's x counts from: the page area's left edge, the second
  // column's, or (its right edge) the bottom bar's right end.
  enum class Ancora { Pagina, Coluna2, Rodape };
  struct NaPaginaDe {
    HWND controle;
    int pagina;  // -1: every page
    bool nosso = true;  // placed here (false: placed by the main window)
    Ancora ancora = Ancora::Pagina;
    int x = 0, y = 0, w = 0, h = 0;  // pixels at 96 dpi; y < 0 counts from the bottom; w may be a kLargura*
  };
  // The pages' grid in pixels, from the widths of the texts.
  struct Grade {
    int margem = 0, coluna1 = 0, coluna2 = 0, x2 = 0, inteira = 0;
  };

  Grade CalculaGrade(HFONT fonte, int dpi) const;
  HWND Cria1(const char* classe, const char* texto, DWORD estilo, int id, int pagina, Ancora ancora, int x, int y,
             int w, int h);
  RECT Lugar(const NaPaginaDe& c) const;
  // A heading: the page's own, or a section's.
  HWND Titulo(const char* texto, int pagina, Ancora ancora, int x, int y, int w, bool daPagina);
  void CriaMenu();
  void CriaBloqueioEOpcoes();
  void CriaSenha();
  void CriaBotoes();
  void Liga(CaixaMarcacao& caixa, HWND controle);
  bool Visivel(const NaPaginaDe& c) const;
  void Aplica();
  std::string TextoDe(HWND controle) const;

  void DesenhaAba(const DRAWITEMSTRUCT& item, int pagina);
  void DesenhaTitulo(const DRAWITEMSTRUCT& item);
  void DesenhaNivel(const DRAWITEMSTRUCT& item);

  Configuracoes& config_;
  HWND dono_ = nullptr;
  RECT navegacao_{}, paginas_{}, rodape_{};
  int dpi_ = 96;
  HFONT fonte_ = nullptr;
  GdiObject<HFONT> fonteTitulo_, fonteSecao_;
  Grade grade_;
  int pagina_ = 0;
  bool coberta_ = false;
  std::vector<NaPaginaDe> controles_;
  std::vector<HWND> titulosDePagina_, titulosDeSecao_;
  HWND abas_[4] = {};
  HWND text1_ = nullptr, text2_ = nullptr, text3_ = nullptr, imgNivel_ = nullptr;
};

}  // namespace vq::win32
