#pragma once
// The engine's shared state: the variables that the windows and the engine share
// by name, and the services through which the engine reaches the system. One
// object per program run; every engine procedure takes it as its first argument.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/BuscaTextos.h"
#include "engine/ListBox.h"
#include "engine/MemoriaJanelas.h"
#include "engine/TickScan.h"
#include "engine/storage/clsRegistryAccess.h"
#include "platform/file_system.h"
#include "platform/http.h"
#include "platform/portable_crypto.h"
#include "platform/profile_api.h"
#include "platform/registry_api.h"
#include "platform/system.h"
#include "platform/windows_api.h"

namespace vq {

class IPopups;   // engine/popup_model.h
class FrmPopup;  // engine/popup_model.h

// A rectangle in pixels, as Windows gives it.
struct Retangulo {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

// The system services the engine uses.
struct Servicos {
  platform::IRegistryApi& registry;
  platform::IProfileApi& profile;
  platform::IFileSystem& files;
  platform::IShellFolders& folders;
  platform::IEnvironment& environment;
  platform::IClock& clock;
  platform::IMessagePump& pump;
  platform::IWindowsApi& windows;
  platform::IShellApi& shell;
  // The password record's hashing; the Windows program wires in the system's own.
  platform::ICrypto& crypto = platform::CriptografiaPortavel();
  // HTTPS reads (the updates); none unless the program wires them in.
  platform::IHttp& http = platform::SemConexao();
};

// What the engine needs of the main window FrmMW.
class IFrmMW {
 public:
  virtual ~IFrmMW() = default;
  virtual platform::Hwnd hWnd() const = 0;
  // History lists: newest at index 0, item data the window handle.
  virtual IListBox& ListLogBloqueados() = 0;
  virtual IListBox& ListLogVisitados() = 0;
  // Keyword list boxes: List1 release keywords, List3 block keywords.
  virtual IListBox& List1() = 0;
  virtual IListBox& List3() = 0;
  // The scan timer's interval in milliseconds.
  virtual void DefineIntervaloTimer1(int ms) = 0;
  // Switches the scan timer on or off.
  virtual void HabilitaTimer1(bool ligado) = 0;
  // A scan tick has switched its timer on again and left its yields.
  virtual void TickTerminado() {}
  // Writes personal.idx from List1/List3 and refills the keyword arrays: "" on
  // success, else the error text to show.
  virtual std::string SalvaExcecoes() = 0;
  virtual bool ExisteItem(const std::string& texto, IListBox& lista) = 0;
};

// The site database as one load read it (user_01.dat). Element 0 of each array is
// never used. The counts are what the file announced and may exceed what the
// arrays hold; readers stop at the last element held.
struct DefinicoesSites {
  static constexpr int kMaxPadroes = 2000;
  static constexpr int kMaxBatePapo = 50;
  static constexpr int kMaxPainel = 50;

  std::int16_t TotalSites = 0;
  std::array<std::string, kMaxPadroes + 1> PadroesSites{};  // lower case, trimmed
  std::array<char, kMaxPadroes + 1> CodigosSites{};         // 'C', 'E'; anything else disables the pattern
  std::int16_t TotalBatePapo = 0;
  std::array<std::string, kMaxBatePapo + 1> PalavrasBatePapo{};  // " word "
  std::int16_t TotalPainel = 0;
  std::array<std::string, kMaxPainel + 1> TitulosPainel{};  // lower case, trimmed

  // Derived once per load by PreparaDefinicoes (engine/definicoes.h), so that a
  // title costs no per-pattern normalising: the usable "C" patterns, the "E"
  // patterns normalised and padded, and the chat words normalised.
  BuscaTextos padroesContidos;
  BuscaTextos padroesPalavras;
  std::array<std::string, kMaxBatePapo + 1> batePapoNormalizado{};
};

struct Module1 {
  explicit Module1(Servicos s) : sys(s) {}

  Servicos sys;
  IFrmMW* frmMW = nullptr;

  // The scan tick under way, and the work that waits for its end.
  TickScan Tick;
  // Every road that opens a modal window or a message box runs through here:
  // at once outside a scan tick, at the tick's end inside one (engine/TickScan.h).
  void ForaDoTick(TickScan::Trabalho trabalho) { Tick.ForaDoTick(std::move(trabalho)); }
  // The program's one way into the registry.
  clsRegistryAccess RegistroWindows{sys.registry, sys.files};

  // Blocking switches, written by the configuration window only.
  bool BloqueiaAdulto = false;
  bool BloqueiaBatePapo = false;
  bool BloqueiaRedesSociais = false;
  bool BloqueiaMessenger = false;
  bool BloqueiaDownload = false;
  bool BloqueiaPainel = false;
  bool BloqueiaRegedit = false;
  bool BloqueiaGerenciador = false;
  bool AplicativosAtivo = false;
  bool SinalSonoro = false;
  bool ExibeAviso = false;
  bool IconeTray = false;
  bool UsaListaLiberacao = false;
  bool UsaListaBloqueio = false;

  // Redirect address; empty means close the window.
  std::string PaginaRedirecionamento;

  // Pause.
  bool ProtecaoPausada = false;
  std::int32_t TempoPausa = 0;
  std::int32_t SegundosPausados = 0;

  // Dialog results and open flags.
  bool SenhaOk = false;
  bool Saindo = false;
  bool SenhaAberta = false;
  bool PausaAberta = false;
  bool UpdateAberto = false;
  bool SobreAberto = false;
  bool DialogoAberto = false;
  bool AtualizacaoAutomatica = false;

  // The data folder, without a trailing backslash (file names are appended as
  // "\\name"); empty when it could not be made, and then the lists live in memory
  // only: no data file is read or written (ArquivoDados, engine/listas.h).
  std::string PastaDados;
  // The program's own folder, without a trailing backslash.
  std::string PastaAplicativo;
  // The program's file name without ".exe" (the autostart value is made of both).
  std::string NomeExecutavel = "VarnelQuimbar";

  // The administrator's lists. Element 0 stays empty; entries from index 1, and a
  // list that the checks read ends at its first empty entry.
  std::array<std::string, 51> PalavrasLiberacao{};  // release keywords
  std::array<std::string, 51> PalavrasBloqueio{};   // block keywords
  std::vector<std::string> ListaLiberacao{""};      // released page titles
  std::vector<std::string> ListaBloqueio{""};       // blocked page titles
  std::vector<std::string> ListaAplicativos{""};    // application words (value LA split at ";")
  // The record of what this run's import of personal.dat took, as personal.imp is
  // to hold it, while no save of the keyword lists has succeeded since the import:
  // until one does, those keywords may live in the list boxes only. Empty when
  // nothing waits (ImportaPersonalDat, engine/listas.h).
  std::string TomadosPendentes;

  // Windows that passed every check (or were released) with their current title:
  // the scan does not examine them again.
  MemoriaJanelas JanelasVistas;
  // Scans that walked the desktop (paused ticks do not count) since the start.
  std::uint64_t Varreduras = 0;
  // The buffer that PegaTitulo reads every title into, kept from read to read.
  std::string BufferTitulo;

  // The site database. A load builds a new one and swaps it in whole; a check
  // holds its own reference while it runs, so a load during a yield never
  // changes the rules under it.
  std::shared_ptr<const DefinicoesSites> Definicoes = std::make_shared<const DefinicoesSites>();

  // Memory of the block action and the alerts.
  std::string UltimoBloqueado;
  // Every window and title that got (or was due) a release alert, as the decimal
  // handle, "|" and the title (cut as the history cuts it); element 0 stays
  // empty. Windows that no longer exist are dropped once it has doubled (at
  // LimiarAvisadas entries).
  std::vector<std::string> JanelasAvisadas{""};
  std::size_t LimiarAvisadas = 64;
  // Windows the block action handled and the title each had then.
  MemoriaBloqueios JanelasBloqueadas;
  // Windows that let a sent close time out: closes to them are posted until they
  // answer (EnviaFechamento, engine/Bloqueio.h).
  MemoriaSemResposta JanelasSemResposta;
  platform::Hwnd AplicativoAvisado = 0;
  // The pop-up of that application alert: other application alerts wait while it
  // is up (VerificaAplicativos, engine/aplicativos.cpp).
  std::weak_ptr<FrmPopup> PopupAplicativo;
  platform::Hwnd UltimoHwndAvisado = 0;

  // The alert pop-up. Without a pop-up service (set by the program) no pop-up shows.
  IPopups* popups = nullptr;
  Retangulo AreaTrabalho{};             // the desktop work area, pixels
  std::int32_t AlturaBarraTarefas = 0;  // the strip below the work area, twips
  // Windows that have had a pop-up, with the title they had then (lower case, cut
  // as the history cuts it). While one shows only that title it gets no other
  // pop-up, so windows that refuse to close cannot flood the screen by taking
  // turns; the scan drops a window once it shows another title.
  MemoriaBloqueios PopupsPorJanela;
};

}  // namespace vq
