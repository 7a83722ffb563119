#pragma once
// The main window FrmMW, the program's start-up object: it owns the hidden
// application window, the scan timer, the list boxes that the engine writes (the
// blocked and visited histories, the keyword lists), the tray icon and the pages
// of the configuration. Creating it and running Form_Load starts the program; its
// exit steps end the process.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Module1.h"
#include "panel/CicloVida.h"
#include "panel/pages/Configuracoes.h"
#include "panel/pages/JanelaConfig.h"
#include "panel/BarraBotoes_win32.h"
#include "panel/FrmMWVisual_win32.h"
#include "panel/Icones_win32.h"
#include "panel/JanelaAplicacao_win32.h"
#include "panel/ListBox_win32.h"
#include "panel/dialogs/FrmAPlicativos_win32.h"
#include "panel/pages/PaginaSobre_win32.h"
#include "panel/pages/PaginasConfig_win32.h"
#include "panel/pausa/Pausa.h"
#include "panel/pausa/PausaPrincipal_win32.h"
#include "panel/tray/FrmMenu_win32.h"
#include "panel/tray/MenuBandeja.h"
#include "panel/panels/PainelExcecoes_win32.h"
#include "panel/panels/PainelHistorico_win32.h"
#include "panel/panels/PainelSobreposto_win32.h"
#include "panel/tray/modTray_win32.h"
#include "platform/win32/janela.h"
#include "update/AtualizacaoHoraria.h"
#include "update/Principal.h"
#include "update/ProgressBarXP_win32.h"
#include "update/janela/FrmUpdate_win32.h"

namespace vq::win32 {

// Control ids of the main window.
inline constexpr int kIdCommand16 = 1016;  // "Remover o Varnel"
inline constexpr int kIdCommand5 = 1005;   // "Ajuda"
inline constexpr int kIdCommand17 = 1017;  // "    Atualizar"

class FrmMW : public IFrmMW,
              public IJanelaPrincipal,
              public IJanelaConfig,
              private IPrincipalUpdate,
              private IJanelaPausa,
              private IJanelaMenu,
              private JanelaAplicacao::Destino,
              private DonoPainel,
              private JanelaObjeto {
 public:
  FrmMW(Module1& m, ICarregamentos& carga, IProcesso& processo);
  ~FrmMW() override;

  // Creation: the application window and the hidden main window with its
  // controls; the scan timer starts off.
  bool Cria(HINSTANCE instance);
  // The start-up sequence.
  void Form_Load();

  // The engine's view.
  platform::Hwnd hWnd() const override { return reinterpret_cast<platform::Hwnd>(hwnd_); }
  IListBox& ListLogBloqueados() override { return listLogBloqueados_; }
  IListBox& ListLogVisitados() override { return listLogVisitados_; }
  IListBox& List1() override { return list1_; }
  IListBox& List3() override { return list3_; }
  void DefineIntervaloTimer1(int ms) override;
  void HabilitaTimer1(bool ligado) override;
  void TickTerminado() override { ciclo_.SalvaHistoricoSeMudou(); }
  std::string SalvaExcecoes() override;
  bool ExisteItem(const std::string& texto, IListBox& lista) override;

  // The life cycle's view.
  bool Visivel() override;
  void Mostra() override;
  void Oculta() override;
  std::string Caption() override;
  void DefineCaption(const std::string& texto) override;
  // Hides the keyword and history panels.
  void OcultaPaineis() override;
  // A panel that the tray menu opened while the window was hidden ("&OK" on its
  // OK button) is showing.
  bool PainelDaBandejaAberto() override;
  void MostraPagina(int n) override { paginas_.Menu(n); }
  void DefineTituloAplicacao(const std::string& titulo) override { aplicacao_.DefineTitulo(titulo); }
  std::string TituloAplicacao() override { return aplicacao_.Titulo(); }
  void IconeProtecaoLigada() override;
  void AdicionaIconeTray(const std::string& dica) override;
  void RemoveIconeTray() override;
  void MostraBalao(const std::string& texto, const std::string& titulo) override;
  void TrazParaFrente() override { SetForegroundWindow(hwnd_); }
  void MostraMenuBandeja(bool configurarHabilitado) override;
  void DescarregaMenu() override { frmMenu_.reset(); }
  void RemoveInstaladoresBaixados() override;
  void MostraSenha() override;
  void Mensagem(const std::string& texto) override;
  bool Pergunta(const std::string& texto) override;
  void config() override { configuracoes_.config(); }
  bool SemSenha() override { return configuracoes_.SemSenha; }
  void DefineSemSenha(bool valor) override { configuracoes_.SemSenha = valor; }
  bool SenhaCriada() override { return configuracoes_.SenhaCriada; }
  void DefineSenhaCriada(bool valor) override { configuracoes_.SenhaCriada = valor; }

  // The overlay panels, shown over the window in front of everything (the other
  // panel hides). `botao` is the caption of the panel's OK: "&OK " when opened
  // inside the open window (its OK hides only the panel), "&OK" when the tray
  // menu opened it while the window was hidden (its OK runs the window's OK).
  // AbreExcecoes: the keyword panel on the tab shown last.
  void AbreExcecoes(const std::string& botao = kOkNaJanela) override;
  // The history panel on the visited pages (to block them) or on the blocked
  // pages (to release them); `modal` shows the heading and the hint.
  void AbreBloquear(bool modal = false, const std::string& botao = kOkNaJanela) override;
  void AbreLiberar(bool modal = false, const std::string& botao = kOkNaJanela) override;

  // The update window: modal and owned by this window from "    Atualizar",
  // modeless from the tray menu. One at a time: while one is open, it comes to
  // the front instead.
  void AbreUpdate(bool modal) override;
  // The hourly update's timer and what it checks (update/AtualizacaoHoraria.h).
  void TimerUp_Timer();
  AtualizacaoHoraria& AtualizacaoAutomatica() { return *atualizacaoHoraria_; }

  // The settings' view. The keyword panel's controls come with that panel.
  void Menu(int pagina) override { MostraPagina(pagina); }
  void Foco(Campo campo) override { paginas_.Foco(campo); }
  void MostraAtencao() override;
  void HabilitaListaLiberacao(bool habilitada) override { excecoes_.HabilitaLiberacao(habilitada); }
  void HabilitaListaBloqueio(bool habilitada) override { excecoes_.HabilitaBloqueio(habilitada); }

  // The application list dialog, modal over the window; afterwards the blocking
  // page's application box follows the dialog's switch.
  void AbreAplicativos() override;
  // The same dialog alone and modeless, the window staying hidden (the tray's
  // road while the window is hidden). The box follows the switch when it closes.
  void MostraAplicativosSemModal() override;

 private:
  static constexpr UINT_PTR kIdTimer1 = 1;
  static constexpr UINT_PTR kIdTimerUp = 55;

  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) override;
  void CriaControles();
  // The window's size at its DPI, and the places of the controls that are not
  // the pages'.
  void DefineTamanho();
  void ColocaControles();
  // The window is on a monitor of another DPI: new fonts, size and places.
  void MudaDpi(int dpi, const RECT& sugerido);
  // While the window is hidden after a password was set, its controls answer
  // nothing: only the roads through the password prompt show it again.
  bool Trancada() override;
  HWND JanelaPrincipal() const override { return hwnd_; }
  void ForaDoTick(std::function<void()> trabalho) override { m_.ForaDoTick(std::move(trabalho)); }
  void Arrasta() override;
  // A panel covers the window: the window's own controls hide under it (they
  // leave the Tab order) and come back when it goes.
  void PainelMudou();
  // A bar button: 1 the keyword panel, 2 block pages, 3 release pages, 4 the
  // application list.
  void ImgBarra_Click(int indice);
  void OnCommand(int id, int notificacao);
  // The close picture, in client coordinates.
  RECT AreaFechar() const;
  void OnLButtonDown(POINT p);
  // "&Ok" and the close picture.
  void Command14_Click() override;
  // "Ajuda": the help file, with no test for it.
  void Command5_Click();
  // The about page's mail link.
  void Label22_Click();
  void Command17_Click() { AbreUpdate(true); }
  // "    Atualizar" and "Ajuda" on the bottom bar (placed by ColocaControles).
  void CriaRodape();
  void OnPaint();
  DonoIconeTray PicTray() const { return {hwnd_, picTray_}; }
  // After the application list closed on any road: Apply and OK store BA from
  // the box, which must not hold a stale switch.
  void AplicativosFechado();
  HWND DonoDasMensagens();

  // The hourly update's pieces: TimerUp and the hidden ProgressBarXP1.
  void CriaAtualizacao();
  // IPrincipalUpdate
  void AtualizaIconeTray(const std::string& dica) override;
  void Label18(const std::string& texto) override { sobre_.Label18(texto); }
  void HabilitaTimerUp(bool ligado) override;
  IValorProgresso& ProgressBarXP1() override;
  VezBanco& VezDoBanco() override { return vezBanco_; }
  void EncerraPrograma() override { ciclo_.Form_Unload(); }

  // The pause (panel/pausa), the tray menu and the about box
  // (FrmMWBandeja_win32.cpp).
  void IconePausado(bool pausado) override;
  void MostraFrmPause() override;
  bool PedeSenha() override { return ciclo_.PedeSenha(); }
  void AbreArquivoAjuda() override { Command5_Click(); }
  void MostraSobre() override;
  void MnPausar_Click() override { pausa_.MnPausar_Click(); }
  void MnPlay_Click() override { pausa_.MnPlay_Click(); }
  void MnConfigurar_Click() override { ciclo_.MnConfigurar_Click(); }
  void MsSair_Click() override { ciclo_.MsSair_Click(); }

  // JanelaAplicacao::Destino
  bool PedidoDeFechamento(int motivo) override { return ciclo_.Form_QueryUnload(motivo); }
  void Fecha() override { ciclo_.Form_Unload(); }

  Module1& m_;
  Configuracoes configuracoes_;
  PaginasConfig paginas_{configuracoes_};
  PaginaSobre sobre_;
  CicloVida ciclo_;
  JanelaAplicacao aplicacao_;
  std::unique_ptr<VisualPrincipal> visual_;
  ListBoxWin32 listLogBloqueados_, listLogVisitados_, list1_, list3_;
  JanelaExcecoes excecoes_{m_, configuracoes_, list1_, list3_, *this};
  JanelaHistorico historico_{m_, listLogBloqueados_, listLogVisitados_, *this};
  BarraBotoes barra_;
  HWND dicaFechar_ = nullptr;  // the close spot's tooltip "Fechar"
  std::unique_ptr<FrmAPlicativos> aplicativosSemModal_;
  Pausa pausa_{m_, *this};
  PausaPrincipal pausaPrincipal_{pausa_};
  MenuBandeja menuBandeja_{*this};
  // Made the first time the tray menu pops up.
  std::unique_ptr<FrmMenu> frmMenu_;
  HWND command16_ = nullptr;
  HWND command5_ = nullptr, command17_ = nullptr;
  Icone iconeAtualizar_;
  HICON picTray_ = nullptr;
  bool timer1Ligado_ = false;
  UINT intervaloTimer1_ = 10;
  bool jaMostrada_ = false;
  UINT msgContaVarreduras_ = 0;
  // The updates: whose turn it is to change the site database, the hourly one,
  // its hidden progress bar, and the update window (with any earlier one whose
  // pass has not yet returned).
  VezBanco vezBanco_;
  std::unique_ptr<AtualizacaoHoraria> atualizacaoHoraria_;
  std::unique_ptr<ProgressBarXPJanela> progressBarXP1_;
  std::unique_ptr<FrmUpdate> frmUpdate_;
  std::vector<std::unique_ptr<FrmUpdate>> frmUpdateAnteriores_;
  // Broadcast to the top-level windows when the taskbar is created.
  const UINT msgTaskbarCreated_;
};

}  // namespace vq::win32
