#pragma once
// The scan of the desktop's top-level windows that runs on every tick of the
// main window's scan timer, and the readers that fill the window record.
#include <functional>
#include <string>

#include "engine/DadosJanela.h"
#include "engine/Module1.h"
#include "engine/Verificacoes.h"

namespace vq {

// Class names and title endings by which the scan tells browsers and modern apps.
inline constexpr char kClasseAppModerno[] = "Windows.UI.Core.CoreWindow";
inline constexpr char kClasseIE[] = "IEFrame";
inline constexpr char kClasseMozillaAntigo[] = "MozillaUIWindowClass";

// The checks that the scan calls. The program always runs the real ones; tests
// put stand-ins in to see which checks run, in which order, and what follows
// when one fires.
struct TabelaVerificacoes {
  using Verificacao = std::function<bool(Module1&, DadosJanela&)>;
  using VerificacaoTeste = std::function<bool(Module1&, DadosJanela&, bool)>;
  Verificacao ListaLiberacao = VerificaListaLiberacao;
  Verificacao PalavraLiberacao = VerificaPalavraLiberacao;
  VerificacaoTeste BatePapo = VerificaBatePapo;
  VerificacaoTeste RedesSociais = VerificaRedesSociais;
  Verificacao Adulto = VerificaAdulto;
  Verificacao ListaBloqueio = VerificaListaBloqueio;
  Verificacao PalavraBloqueio = VerificaPalavraBloqueio;
  Verificacao Gerenciador = VerificaGerenciador;
  Verificacao Aplicativos = VerificaAplicativos;
  Verificacao Download = VerificaDownload;
  Verificacao Painel = VerificaPainel;
  Verificacao Regedit = VerificaRegedit;
  Verificacao Messenger = VerificaMessenger;
  Verificacao MessengerApp = VerificaMessengerApp;
  Verificacao RedesSociaisApp = VerificaRedesSociaisApp;

  static const TabelaVerificacoes& Padrao();
};

// The tick of the scan timer: timer off, 10 ms, five yields, the scan, five
// yields, timer on.
void Timer1_Timer(Module1& m);
void Timer1_Timer(Module1& m, const TabelaVerificacoes& t);

void VerificaJanelas(Module1& m);
void VerificaJanelas(Module1& m, const TabelaVerificacoes& t);

// The window's title in lower case; empty when it has none or is no window.
std::string PegaTitulo(Module1& m, platform::Hwnd hWnd);
// The window's class name (at most 99 characters); empty on failure.
std::string PegaClasse(Module1& m, platform::Hwnd hWnd);

bool EhNavegador(const DadosJanela& j);
std::string RemoveSufixoNavegador(const std::string& titulo);

bool JanelaJaVista(Module1& m, const DadosJanela& j);
void MarcaJanelaVista(Module1& m, const DadosJanela& j);
// Every open window is examined again: called after every change of rules.
void LimpaJanelasVistas(Module1& m);

}  // namespace vq
