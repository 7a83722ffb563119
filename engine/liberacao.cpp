#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Aviso.h"
#include "engine/Bloqueio.h"
#include "engine/Verificacoes.h"

namespace vq {
namespace {

// Internet Explorer's title while it shows no page: never a user's page.
constexpr const char* kIESemPagina = "windows internet explorer";
// The release-alert memory is swept for windows that are gone once it has
// doubled, and keeps at most this many titles of live windows.
constexpr std::size_t kLimiarMinimoAvisadas = 64;
constexpr std::size_t kMaximoAvisadas = 1000;

// The first keyword that the title holds; the list ends at its first empty keyword,
// so an empty keyword never matches every title.
bool ContemPalavra(const std::array<std::string, 51>& palavras, const std::string& titulo) {
  for (std::size_t i = 1; i < palavras.size(); ++i) {
    if (palavras[i].empty()) return false;
    if (titulo.find(palavras[i]) != std::string::npos) return true;
  }
  return false;
}

// Exact title lists; element 0 is not used and the list ends at its first empty entry.
bool NaLista(const std::vector<std::string>& lista, const std::string& titulo) {
  for (std::size_t i = 1; i < lista.size(); ++i) {
    if (lista[i].empty()) return false;
    if (lista[i] == titulo) return true;
  }
  return false;
}

// A released page gets an alert only when a blocking category would have caught
// it, and only once per window and title: the administrator learns that the
// release is what let it through, without a pop-up on every page change back.
void AvisaLiberacao(Module1& m, DadosJanela& j, const std::string& titulo, const char* motivo, int tempoMs) {
  const bool devido = (m.BloqueiaAdulto && EhConteudoAdulto(m, j.Titulo) && !JaAvisado(m, j)) ||
                      (m.BloqueiaBatePapo && VerificaBatePapo(m, j, true) && !JaAvisado(m, j)) ||
                      (m.BloqueiaRedesSociais && VerificaRedesSociais(m, j, true) && !JaAvisado(m, j));
  if (devido) MostraAviso(m, j.hWnd, titulo + '\r' + motivo, tempoMs);
}

// Drops the windows that no longer exist; if the live ones alone still hold
// too many titles, the oldest go. Runs when the memory has doubled since the
// last time, so each entry costs a constant share of the sweeps.
void EsqueceAvisadas(Module1& m) {
  auto& avisadas = m.JanelasAvisadas;
  auto& w = m.sys.windows;
  std::erase_if(avisadas, [&](const std::string& chave) {
    if (chave.empty()) return false;  // element 0
    return !w.IsWindow(static_cast<platform::Hwnd>(std::strtoull(chave.c_str(), nullptr, 10)));
  });
  if (avisadas.size() > kMaximoAvisadas) {
    avisadas.erase(avisadas.begin() + 1, avisadas.end() - static_cast<std::ptrdiff_t>(kMaximoAvisadas / 2));
  }
  m.LimiarAvisadas = std::max(kLimiarMinimoAvisadas, 2 * avisadas.size());
}

}  // namespace

std::string TituloAviso(const std::string& titulo, std::size_t maximo, std::size_t corte) {
  if (titulo.size() <= maximo) return titulo;
  return titulo.substr(0, corte) + "...";
}

bool JaAvisado(Module1& m, DadosJanela& j) {
  const std::string chave = std::to_string(j.hWnd) + "|" + TituloGuardado(j.Titulo);
  auto& avisadas = m.JanelasAvisadas;
  for (std::size_t i = 1; i < avisadas.size(); ++i) {
    if (avisadas[i] == chave) return true;
  }
  if (avisadas.empty()) avisadas.emplace_back();
  if (avisadas.size() > m.LimiarAvisadas) EsqueceAvisadas(m);
  avisadas.push_back(chave);
  return false;
}

bool VerificaListaBloqueio(Module1& m, DadosJanela& j) {
  if (j.Titulo == kIESemPagina) return false;
  if (!NaLista(m.ListaBloqueio, j.TituloLimpo)) return false;
  BloqueiaJanela(m, j);
  if (m.ExibeAviso) MostraAviso(m, j.hWnd, "Site bloqueado pelo usuário", 2000);
  return true;
}

bool VerificaPalavraBloqueio(Module1& m, DadosJanela& j) {
  if (j.Titulo == kIESemPagina) return false;
  if (!ContemPalavra(m.PalavrasBloqueio, j.Titulo)) return false;
  BloqueiaJanela(m, j);
  if (m.ExibeAviso) MostraAviso(m, j.hWnd, "Bloqueado pelas exceções de palavra chave", 3000);
  return true;
}

// The release list is the administrator's last word: it never consults the block rules.
bool VerificaListaLiberacao(Module1& m, DadosJanela& j) {
  if (!NaLista(m.ListaLiberacao, j.TituloLimpo)) return false;
  if (m.ExibeAviso) AvisaLiberacao(m, j, TituloAviso(j.Titulo, 40, 38), "Site liberado pelo usuário", 3500);
  return true;
}

// A release keyword is looser than a listed title, so the user's own block rules
// win over it; a page they block here is reported as not released and the scan
// goes on with its other checks.
bool VerificaPalavraLiberacao(Module1& m, DadosJanela& j) {
  if (!ContemPalavra(m.PalavrasLiberacao, j.Titulo)) return false;
  if (m.UsaListaBloqueio && (VerificaListaBloqueio(m, j) || VerificaPalavraBloqueio(m, j))) return false;
  if (m.ExibeAviso) {
    AvisaLiberacao(m, j, TituloAviso(j.Titulo, 37, 36), "Site liberado pelas exceções de palavras chave", 4000);
  }
  return true;
}

}  // namespace vq
