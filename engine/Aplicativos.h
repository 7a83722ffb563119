#pragma once
// The rules behind the application, download, messenger and system-window checks
// (Verificacoes.h), as verdicts: what a window must get and which alert goes with
// it. The checks carry the verdicts out; keeping the two apart lets the rules be
// read and tested as a table.
#include <string>

#include "engine/DadosJanela.h"
#include "engine/Module1.h"

namespace vq {

// How a window is made to go.
enum class Fecho {
  Nenhum,           // the rule does not apply
  PostaClose,       // WM_CLOSE posted
  PostaQuit,        // WM_QUIT posted
  PostaQuitEClose,  // WM_QUIT posted, two yields, WM_CLOSE posted
  EnviaClose,       // WM_CLOSE sent, never waiting long on a hung window
  AcaoBloqueio,     // the block action (BloqueiaJanela)
};

struct Veredito {
  Fecho fecho = Fecho::Nenhum;
  std::string aviso;  // the alert text; empty when the rule shows none
};

// Alert pop-ups of these checks stay this long.
inline constexpr int kTempoAvisoMs = 2000;
// A close sent to a modern-app window gives up after this long (and at once on a
// window that is hung).
inline constexpr unsigned kLimiteEnvioMs = 1000;

Veredito RegraAplicativos(const Module1& m, const DadosJanela& j);
Veredito RegraDownload(const Module1& m, const DadosJanela& j);
Veredito RegraPainel(const Module1& m, const DadosJanela& j);
Veredito RegraRegedit(const Module1& m, const DadosJanela& j);
Veredito RegraGerenciador(const Module1& m, const DadosJanela& j);
Veredito RegraMessenger(const Module1& m, const DadosJanela& j);
Veredito RegraMessengerApp(const Module1& m, const DadosJanela& j);
Veredito RegraRedesSociaisApp(const Module1& m, const DadosJanela& j);

}  // namespace vq
