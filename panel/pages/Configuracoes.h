#pragma once
// The settings of the configuration window: its option boxes, the redirect
// choice and the password page, how they are loaded from the registry into the
// engine's switches at start-up, and how Apply and OK validate the password page
// and write them back.
//
// A window binds its controls to the public control objects (see Controles.h),
// implements IJanelaConfig, and calls:
//   - config() once at start-up, before it fills anything else from the engine;
//   - Command13_Click() for "&Aplicar", Command14_Click() for "&Ok" and for its
//     close picture (hide the window when it returns true), Text2_Enter() and
//     Senha.Text3_Enter() for the Enter key in the password boxes;
//   - CaixaMarcacao::Clicar / ParOpcoes::Escolhe / CaixaTexto::Editado when the
//     user changes a control. Check boxes are best made without automatic
//     toggling (BS_3STATE): Clicar decides the new state and Exibe shows it.
// The window sets SemSenha at start-up when no password is stored, and shows the
// one-time tray hint when SenhaCriada is set (clearing it). It never puts the
// stored password into the password boxes: they start empty, and left empty they
// keep the stored password.
// The keyword panel's two list boxes and the all-lists box live here too, since
// the load and the save handle them; their handlers switch the lists at the click
// and have the window enable the panel's controls (IJanelaConfig).
#include <cstdint>
#include <string>

#include "engine/Module1.h"
#include "panel/Controles.h"
#include "panel/pages/JanelaConfig.h"
#include "panel/pages/SenhaRegras.h"

namespace vq {

// Where the settings live.
namespace chaves {
inline constexpr char kConfig[] = "HKLM\\Software\\Microsoft\\Internet Explorer\\Config";
// Holds the one value Painel as the load and the save use it.
inline constexpr char kSettings[] = "HKLM\\Software\\Microsoft\\Internet Explorer\\Settings";
// Settings of older versions, copied into kConfig once.
inline constexpr char kAntiga[] = "HKCU\\Software\\Microsoft\\Internet Explorer\\Settings";
inline constexpr char kRun[] = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kZonaInternet[] = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3";
inline constexpr char kValorAutoInicio[] = "QV";
// The Internet zone's file-download action: 3 disabled, 0 enabled.
inline constexpr char kValorDownloadZona[] = "1803";
}  // namespace chaves

// The page that a blocked browser page is redirected to until the administrator
// types another address. The real block page's host is not settled yet; this
// placeholder can never resolve to someone else's server.
inline constexpr char kPaginaBloqueioPadrao[] = "http://bloqueio.varnelquimbar.invalid/block.htm";
// The maker's support and information mail address, shown on the about page and
// opened by its mail link. Not known yet; a name on the same reserved host.
inline constexpr char kEmailSuporte[] = "suporte@varnelquimbar.invalid";

// Shown when some setting could not be written (the next start would load the old
// values without a word otherwise).
inline constexpr char kMsgFalhaGravacao[] =
    "ATENÇÃO:\r\rNão foi possível gravar todas as configurações.\r\r"
    "Verifique se está logado como administrador";
inline constexpr char kMsgSemIconeTray[] =
    "Você optou por não exibir o ícone no tray do Windows\r"
    "Neste caso para acessar a tela do Varnel Quimbar utilize o Menu Iniciar";

// The autostart command: the program's folder, "\", its name and ".exe".
std::string TextoAutoInicio(const Module1& m);
// Writes the autostart value; false when the write failed.
bool GravaAutoInicio(Module1& m);
// Writes the Internet zone's download action for the download switch; false when
// the write failed.
bool GravaZonaDownload(Module1& m, bool bloqueiaDownload);

class Configuracoes {
 public:
  Configuracoes(Module1& m, IJanelaConfig& janela);
  Configuracoes(const Configuracoes&) = delete;
  Configuracoes& operator=(const Configuracoes&) = delete;

  // Blocking page.
  CaixaMarcacao CheckApp;    // "Ativar bloqueio de aplicativos" (BA)
  CaixaMarcacao Check1;      // "Bloquear Conteúdos Adultos +18" (c1)
  CaixaMarcacao Check2;      // "Bloquear Site de bate-papo" (c2)
  CaixaMarcacao Check5;      // "Bloquear Skype, ICQ etc " (MSNM)
  CaixaMarcacao ChkDown;     // "Bloquear downloads ( no IE e Firefox )" (Down)
  CaixaMarcacao Check6;      // "Bloquear acesso Painel de Controle" (Painel)
  CaixaMarcacao Check9;      // "Bloquear Gerenciador de Tarefas" (BTM)
  CaixaMarcacao Check7;      // "Bloquear acesso ao editor Registro" (Reg)
  CaixaMarcacao CheckORKUT;  // "Bloquear Sites de Redes Sociais" (ork)
  CaixaMarcacao CheckEx;     // "Ativar exceções de bloqueio e liberação" (not stored)
  // Options page.
  CaixaMarcacao Check3;      // "Emitir sinal sonoro ao bloquear uma página" (c3)
  CaixaMarcacao CheckAviso;  // "Exibir telinha de aviso ao bloquear " (eAviso)
  CaixaMarcacao ChkTray;     // "Exibir ícone perto do relógio do Windows" (TrayIcon)
  // Frame "O que fazer quando uma página for bloqueada": (1) "Fechar a janela do
  // navegador", (2) "Redirecionar para o seguinte endereço" (Redirect).
  ParOpcoes Option1;
  CaixaTexto Text1;  // the redirect address (_RedirectPage)
  Propriedade<bool> Text1Visivel{false};
  // Keyword panel.
  CaixaMarcacao CheckLB;  // "Ativar minha lista de liberação" (exlb)
  CaixaMarcacao CheckBL;  // "Ativar minha lista de bloqueio" (exbl)
  // "&Aplicar".
  Propriedade<bool> Command13Habilitado{false};
  // Password page.
  PaginaSenha Senha;

  // No password was stored at start-up: the first accepted save adds the tray icon.
  bool SemSenha = false;
  // The last save stored the first password.
  bool SenhaCriada = false;

  // Reads every setting into the controls and the engine's switches. Runs once.
  void config();
  // Apply and OK: validates the password page, then copies the controls into the
  // switches and writes them. False when the password page was refused (nothing
  // copied or written). A failed registry write is reported with
  // kMsgFalhaGravacao and left in ErroGravacao(); the save counts as done.
  bool SalvaConfig();
  const std::string& ErroGravacao() const { return erroGravacao_; }

  void AtivaAplicar();
  void Command13_Click();
  // True when the window should hide. It opens message boxes: call it, and act
  // on its answer, inside Module1::ForaDoTick (Command13_Click does so itself).
  bool Command14_Click();
  void Text2_Enter() { Command13_Click(); }

 private:
  // The first start after an upgrade finds neither a password record nor the
  // adult-content box under Config: only then are the old settings copied.
  bool ConfigTemConfiguracoes();
  void MigraConfig();
  void CheckLB_Click();
  void CheckBL_Click();
  void CheckEx_Click(Origem origem);
  void SwitchesDasCaixas();
  void Grava(bool ok);

  Module1& m_;
  IJanelaConfig& janela_;
  std::string erroGravacao_;
};

}  // namespace vq
