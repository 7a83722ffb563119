#include "engine/Bloqueio.h"

#include <array>
#include <string_view>

#include "engine/scan.h"
#include "platform/text.h"

namespace vq {

using platform::Hwnd;

namespace {

constexpr int kIntervaloRedirecionamentoMs = 800;
constexpr int kIntervaloIESemAbasMs = 1700;
constexpr int kSwShowNormal = 1;
constexpr unsigned kTempoEsperaAppModernoMs = 1000;
constexpr char kClasseAbaIE[] = "TabWindowClass";
constexpr char kChaveAbasIE[] = "HKCU\\Software\\Microsoft\\Internet Explorer\\TabbedBrowsing";

// Blank pages and browser start pages that say nothing about what was visited.
constexpr std::array<std::string_view, 8> kTitulosNaoVisitados = {"microsoft internet explorer",
                                                                  "windows internet explorer",
                                                                  "página em branco - windows internet explorer",
                                                                  "nova guia - internet explorer",
                                                                  "nova guia - google chrome",
                                                                  "google chrome",
                                                                  "págima em branco",
                                                                  "mozila firefox"};
constexpr char kTituloProprio[] = "varnel quimbar";

// Internet Explorer keeps each page in a tab window captioned with its title:
// closing that tab leaves the user's other pages open.
Hwnd AbaOuJanelaIE(Module1& m, const DadosJanela& j) {
  const std::string classe = kClasseAbaIE;
  const Hwnd aba = m.sys.windows.FindWindowEx(j.hWnd, 0, &classe, &j.Titulo);
  return aba != 0 ? aba : j.hWnd;
}

void Fecha(Module1& m, const DadosJanela& j) {
  auto& w = m.sys.windows;
  if (j.Classe == kClasseIE) {
    w.PostMessage(AbaOuJanelaIE(m, j), platform::kWmClose, 0, 0);
  } else if (j.Classe == kClasseMozillaAntigo) {
    w.PostMessage(j.hWnd, platform::kWmQuit, 0, 0);
  } else {
    w.PostMessage(j.hWnd, platform::kWmClose, 0, 0);
  }
}

void Redireciona(Module1& m, const DadosJanela& j) {
  if (m.frmMW) m.frmMW->DefineIntervaloTimer1(kIntervaloRedirecionamentoMs);
  if (j.Classe == kClasseIE) {
    if (AbasIEAtivas(m, "IE")) {
      m.sys.windows.PostMessage(AbaOuJanelaIE(m, j), platform::kWmClose, 0, 0);
    } else if (m.frmMW) {
      // Without tabs the redirect replaces the page in its own window; give the
      // browser time to do so before the scan looks again.
      m.frmMW->DefineIntervaloTimer1(kIntervaloIESemAbasMs);
    }
  }
  m.sys.shell.ShellExecute(j.hWnd, "open", m.PaginaRedirecionamento, "", "", kSwShowNormal);
}

// Inserts the record's title at the top of a history list unless the list
// already holds it for the same window. The entry is the title as kept, and the
// same cut finds it again.
void AdicionaHistorico(Module1& m, IListBox& lista, const DadosJanela& j) {
  DadosJanela entrada;
  entrada.hWnd = j.hWnd;
  entrada.Titulo = TituloGuardado(j.Titulo);
  if (lista.ListCount() > 0 && lista.List(0) == entrada.Titulo) return;
  if (ExisteNaLista(m, lista, entrada)) return;
  lista.AddItem(entrada.Titulo, 0, static_cast<std::intptr_t>(entrada.hWnd));
  while (lista.ListCount() > kMaximoEntradasHistorico) lista.RemoveItem(lista.ListCount() - 1);
}

bool ComecaSemCaixa(std::string_view texto, std::string_view inicio) {
  return texto.size() >= inicio.size() && Minusculas(texto.substr(0, inicio.size())) == Minusculas(inicio);
}

}  // namespace

std::string TituloGuardado(std::string_view titulo) {
  return std::string(titulo.substr(0, kTamanhoTituloGuardado));
}

void EnviaFechamento(Module1& m, Hwnd hWnd) {
  auto& w = m.sys.windows;
  if (m.JanelasSemResposta.Contem(hWnd)) {
    w.PostMessage(hWnd, platform::kWmClose, 0, 0);
    return;
  }
  if (w.SendMessageTimeout(hWnd, platform::kWmClose, 0, 0, kTempoEsperaAppModernoMs) || !w.IsWindow(hWnd)) return;
  // Windows calls a window hung only after five seconds; until then every send
  // would wait its full second. The close stays in the window's queue; the empty
  // message queued behind it tells when the window reads its messages again.
  m.JanelasSemResposta.Marca(hWnd, [&w](Hwnd h) { return w.IsWindow(h); });
  if (!w.SendMessageCallback(hWnd, platform::kWmNull, [&m, hWnd] { m.JanelasSemResposta.Esquece(hWnd); })) {
    m.JanelasSemResposta.Esquece(hWnd);
  }
}

void BloqueiaJanela(Module1& m, DadosJanela& j) {
  if (j.Classe == kClasseAppModerno) {
    EnviaFechamento(m, j.hWnd);
    return;
  }
  // A page blocked again right after itself, or a window that still shows the
  // page it was blocked for, is closed without a word: redirecting it again
  // would open the redirect address on every tick.
  const bool repeticao = j.Titulo == m.UltimoBloqueado || m.JanelasBloqueadas.Repete(j.hWnd, j.Titulo);
  if (!m.PaginaRedirecionamento.empty() && !repeticao) {
    Redireciona(m, j);
  } else {
    Fecha(m, j);
  }
  AdicionaBloqueado(m, j);
  if (!repeticao && !m.ExibeAviso) TocaSom(m, m.PastaAplicativo + "\\blocked.wav");
  m.UltimoBloqueado = j.Titulo;
  m.JanelasBloqueadas.Registra(j.hWnd, j.Titulo, [&m](Hwnd hWnd) { return m.sys.windows.IsWindow(hWnd); });
}

void AdicionaBloqueado(Module1& m, DadosJanela& j) {
  if (m.frmMW) AdicionaHistorico(m, m.frmMW->ListLogBloqueados(), j);
}

void AdicionaVisitado(Module1& m, DadosJanela& j) {
  if (!m.frmMW || j.Titulo.empty()) return;
  for (const auto t : kTitulosNaoVisitados) {
    if (j.Titulo == t) return;
  }
  if (j.Titulo.find(kTituloProprio) != std::string::npos) return;
  AdicionaHistorico(m, m.frmMW->ListLogVisitados(), j);
}

bool ExisteNaLista(Module1&, IListBox& lista, DadosJanela& j) {
  // The first entry that begins with the title, without regard to case. Every
  // entry begins with the empty text, so an empty title looks only for an empty
  // entry: it must never take over another page's entry.
  int achado = -1;
  for (int i = 0; i < lista.ListCount(); ++i) {
    const std::string texto = lista.List(i);
    if (j.Titulo.empty() ? texto.empty() : ComecaSemCaixa(texto, j.Titulo)) {
      achado = i;
      break;
    }
  }
  if (achado < 0) return false;
  if (lista.ItemData(achado) != static_cast<std::intptr_t>(j.hWnd)) {
    const bool marcado = lista.Selected(achado);
    lista.RemoveItem(achado);
    lista.AddItem(j.Titulo, 0, static_cast<std::intptr_t>(j.hWnd));
    lista.SetSelected(0, marcado);
  }
  return true;
}

bool AbasIEAtivas(Module1& m, const std::string& navegador) {
  if (navegador != "IE") return false;
  return m.RegistroWindows.ReadDWORD(kChaveAbasIE, "Enabled", 0) == 1;
}

void TocaSom(Module1& m, const std::string& arquivo) {
  if (m.SinalSonoro) m.sys.shell.PlaySoundFile(arquivo);
}

}  // namespace vq
