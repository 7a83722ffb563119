#pragma once
// The main window's life cycle: the start-up sequence (uninstall mode, the
// hand-over to a copy that is already running, the engine's loads, tray mode or
// first-run mode), the answers to close requests by their reason, the exit steps,
// the remove button, the tray icon's clicks, and the two entries the program
// keeps in the registry (the uninstall entry and the autostart value).
//
// The Windows window implements IJanelaPrincipal and calls the handlers of
// CicloVida by the events they are named after; tests drive them with fakes.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ListBox.h"
#include "engine/Module1.h"

namespace vq {

// Titles and classes by which windows are looked for. Not to be translated.
inline constexpr char kTituloAplicacao[] = "Varnel Quimbar";
inline constexpr char kTituloDesinstalacao[] = "Uninstall";
inline constexpr char kCaptionPrincipal[] = "Varnel Quimbar - Configurações";
inline constexpr char kTituloAplicativos[] = "VN - Bloqueio de Aplicativos";
inline constexpr char kTituloUpdate[] = "VN - Update";
// A second copy owns a hidden window with this title while it asks the running
// copy to close; the running copy then opens its password prompt.
inline constexpr char kTituloSegundaCopia[] = "VN";
inline constexpr char kClasseAssistente[] = "TWizardForm";
// The installer's wizard as the start without a password waits for it...
inline constexpr char kTituloAssistenteEspera[] = "Varnel Quimbar - Programa de Instalação";
// ...and as it asks the running program to close (the leading blank and the case
// differ, and each is matched as written).
inline constexpr char kTituloAssistenteFecha[] = " Varnel Quimbar - programa de instalação";

// The installer's uninstall entry.
inline constexpr char kChaveDesinstalacao[] =
    "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Varnel Quimbar_is1";
inline constexpr char kValorComandoDesinstalacao[] = "UninstallString";
inline constexpr char kValorComandoInstalador[] = "UninstallStringBk";
// The command line's argument text that starts uninstall mode, exactly.
inline constexpr char kArgumentoDesinstalacao[] = "uninstall";

inline constexpr char kMsgRemover[] = "Deseja realmente remover o Varnel Quimbar do seu computador?";
inline constexpr char kMsgSenhaIncorretaDesinstalacao[] = "Senha Incorreta";
inline constexpr char kMsgDicaBandeja[] = "Para abrir a tela do Varnel Quimbar clique neste ícone";
// The installer's uninstall command could not be started: nothing was reset.
inline constexpr char kMsgRemocaoNaoIniciada[] =
    "Não foi possível iniciar a remoção do Varnel Quimbar.\r\rNenhuma configuração foi alterada.\r\r";

// Reasons of a close request.
enum MotivoFechamento : int {
  kFechaMenuControle = 0,  // the user through the system (Alt+F4, the system menu)
  kFechaCodigo = 1,        // the program unloads the window (OK, close picture, "Sair")
  kFechaWindows = 2,       // Windows shuts down or the user logs off
  kFechaGerenciador = 3,   // a close request from outside reaches the application window
  kFechaMdi = 4,
  kFechaDono = 5,
};

// Mouse messages that the tray icon reports.
inline constexpr int kTrayDuploClique = 0x0203;     // WM_LBUTTONDBLCLK
inline constexpr int kTrayBotaoDireitoSolto = 0x0205;  // WM_RBUTTONUP

// The program's exit code on every road that ends it.
inline constexpr int kCodigoSaida = 1;

// The history file is written at most this often while the program runs.
inline constexpr std::int64_t kIntervaloHistoricoMs = 30000;

// What the life cycle needs of the main window FrmMW and the program around it.
class IJanelaPrincipal {
 public:
  virtual ~IJanelaPrincipal() = default;

  // The window.
  virtual bool Visivel() = 0;
  // Normal window state, shown.
  virtual void Mostra() = 0;
  virtual void Oculta() = 0;
  virtual std::string Caption() = 0;
  virtual void DefineCaption(const std::string& texto) = 0;
  // Hides the history and keyword overlay panels.
  virtual void OcultaPaineis() = 0;
  // A history or keyword panel that the tray menu opened is showing.
  virtual bool PainelDaBandejaAberto() = 0;
  // Shows page n (0: the blocking page).
  virtual void MostraPagina(int n) = 0;
  // The scan timer.
  virtual void HabilitaTimer1(bool ligado) = 0;
  virtual IListBox& ListLogBloqueados() = 0;
  virtual IListBox& ListLogVisitados() = 0;

  // The application window's title: message boxes and the tray tip use it.
  virtual void DefineTituloAplicacao(const std::string& titulo) = 0;
  virtual std::string TituloAplicacao() = 0;

  // The tray icon; the icon shows protection on until a pause changes it.
  virtual void IconeProtecaoLigada() = 0;
  virtual void AdicionaIconeTray(const std::string& dica) = 0;
  virtual void RemoveIconeTray() = 0;
  virtual void MostraBalao(const std::string& texto, const std::string& titulo) = 0;
  // Brings the window to the foreground, shown or hidden: a shown window that
  // another program covers comes back in front before the tray menu pops up.
  virtual void TrazParaFrente() = 0;
  // Pops up the tray menu at the mouse; "Configurar o Varnel" enabled or not.
  virtual void MostraMenuBandeja(bool configurarHabilitado) = 0;
  // "Sair" unloads the window that owns the tray menu before the main window.
  virtual void DescarregaMenu() {}
  // The program ends without unloading the update windows: the installers they
  // downloaded and did not start go now.
  virtual void RemoveInstaladoresBaixados() = 0;

  // The password prompt, modal; its result is in Module1::SenhaOk.
  virtual void MostraSenha() = 0;
  // Message boxes with the application title: OK alone, and a Yes/No question
  // (true for Yes).
  virtual void Mensagem(const std::string& texto) = 0;
  virtual bool Pergunta(const std::string& texto) = 0;

  // Settings: the start-up load, and the two flags of the first password.
  virtual void config() = 0;
  virtual bool SemSenha() = 0;
  virtual void DefineSemSenha(bool valor) = 0;
  virtual bool SenhaCriada() = 0;
  virtual void DefineSenhaCriada(bool valor) = 0;
};

// The engine's start-up loads and the version text, in the order the start-up
// runs them.
class ICarregamentos {
 public:
  virtual ~ICarregamentos() = default;
  virtual std::string PastaConfig() = 0;
  virtual void CarregaDefinicoes() = 0;
  virtual void CarregaListas() = 0;
  virtual void CarregaExcecoes() = 0;
  virtual void AtualizaAplicativos() = 0;
  virtual void ImportaPersonalDat() = 0;
  virtual std::string TextoVersao(bool curto) = 0;
};

// The process around the program.
class IProcesso {
 public:
  virtual ~IProcesso() = default;
  // The command line's arguments (ArgumentosDaLinha).
  virtual std::string Argumentos() = 0;
  // Another process of this very executable is running.
  virtual bool OutraCopiaRodando() = 0;
  // The process runs this very executable (and is not this process).
  virtual bool OutraCopia(std::uint32_t pid) = 0;
  // Creates this copy's hidden window titled kTituloSegundaCopia.
  virtual void CriaJanelaSegundaCopia() = 0;
  virtual void OcultaProcesso() = 0;
  // Ends the process with the code; does not return on Windows.
  virtual void Encerra(int codigo) = 0;
};

// The arguments in a command line: what follows the program's own path
// (`executavel`, or its short form `executavelCurto`, either with or without
// ".exe", compared without regard to case) and the blanks after it. Windows' list
// of programs runs the uninstall entry's command as stored, unquoted, so the
// program's path reaches it with its blanks. Any other line: what follows the
// first word, or the quoted name, and the blanks after it.
std::string ArgumentosDaLinha(std::string_view linha, std::string_view executavel,
                              std::string_view executavelCurto);

// The installer's uninstall command split into the program and its arguments.
struct ComandoSeparado {
  std::string programa;
  std::string argumentos;
  bool operator==(const ComandoSeparado&) const = default;
};
// A quoted program ends at its closing quote. An unquoted one is the longest part
// before a blank that names an existing file (the whole text first), else the
// text up to the first blank.
ComandoSeparado SeparaComando(Module1& m, std::string_view comando);

// Starts the installer's uninstall command with the parameter "0" after its own
// arguments; true when it started.
bool IniciaDesinstalador(Module1& m, const std::string& comando);


// Points the uninstall entry at this program with the argument "uninstall" and
// keeps the installer's own command in UninstallStringBk; an entry that already
// ends with "uninstall" is left alone.
void VerifyUnistall(Module1& m);

// True when none of the running copy's windows is open.
bool mwHOculto(Module1& m);

class CicloVida {
 public:
  CicloVida(Module1& m, IJanelaPrincipal& janela, ICarregamentos& carga, IProcesso& processo)
      : m_(m), janela_(janela), carga_(carga), processo_(processo) {}
  CicloVida(const CicloVida&) = delete;
  CicloVida& operator=(const CicloVida&) = delete;

  void Form_Load();
  void Form_Activate();
  // True allows the close; the caller then runs Form_Unload.
  bool Form_QueryUnload(int motivo);
  // The exit steps; ends the process. An update window's installer that was not
  // started goes with it.
  void Form_Unload();
  // Run at the end of every scan tick, outside its yields: writes the history
  // file when the lists differ from what it holds, at most once every
  // kIntervaloHistoricoMs, so that a crash or a kill loses at most that much.
  void SalvaHistoricoSeMudou();
  // Unloads the window from the program itself (reason 1): the close request,
  // then the exit steps when it is allowed.
  void Descarrega();
  // "Remover o Varnel".
  void Command16_Click();
  // The tray icon's callback with the mouse message that happened on it.
  void PicTray_MouseMove(int mensagem);
  // Tray menu items.
  void MnConfigurar_Click();
  void MsSair_Click();
  // The password prompt; true when the right password was typed.
  bool PedeSenha();

 private:
  // Uninstall mode. True when the start goes on as a normal one.
  bool ModoDesinstalacao();
  // Hands over to a copy that is already running. True when the start goes on.
  bool EntregaACopiaRodando();
  // After the close request to the running copy: waits until it answers (a quit
  // reaches this copy), until its window has gone, or half a minute at most.
  void EsperaResposta(platform::Hwnd rodando);
  // The remove roads: start the installer's command and, only when it started,
  // reset, drop the icon and end. False (after saying so) when it did not start.
  bool Desinstala(const std::string& comando);
  // The first top-level window with this title that belongs to another copy of
  // this program (windows of other programs may carry the same title: a folder
  // window on the program's folder is titled "Varnel Quimbar").
  platform::Hwnd JanelaDeOutraCopia(const std::string& titulo);

  Module1& m_;
  IJanelaPrincipal& janela_;
  ICarregamentos& carga_;
  IProcesso& processo_;
  // The history file's text as last loaded or written, and when the lists are
  // compared with it next.
  std::string historicoGravado_;
  std::int64_t proximaComparacaoMs_ = 0;
};

}  // namespace vq
