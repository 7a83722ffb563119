/*
 * Implements the password rules and the three password dialogs as logic whose windows show its
 * properties and call its event methods. ForcaSenha and NivelSenha turn the typed text into the
 * strength picture's level. PaginaSenha::ValidaSenha runs the save checks in a fixed order and
 * stores the new password through SalvaSenha. PromptSenha counts attempts and starts a countdown
 * at the third, and AvisoNovaSenha runs its closing only once its box is ticked. Module1 is the
 * shared state: the prompt sets SenhaAberta while loaded and leaves its verdict in SenhaOk.
 */
#include "panel/pages/SenhaRegras.h"

#include <cstdio>

#include "engine/senha.h"
#include "panel/Numeros.h"

namespace vq {
namespace {

constexpr int kCsidlSistema = 0x25;  // CSIDL_SYSTEM
constexpr int kSwShowNormal = 1;

// True when t is one block of s characters repeated exactly to its end, for some s up to half its
// length: "abab" and "aaaaa" are, "abcab" is not, because a shorter final block never equals the
// first one.
bool UmBlocoRepetido(std::string_view t) {
  const std::size_t n = t.size();
  for (std::size_t s = 1; s <= n / 2; ++s) {
    const auto primeiro = t.substr(0, s);
    bool todos = true;
    for (std::size_t inicio = s; inicio < n && todos; inicio += s) todos = t.substr(inicio, s) == primeiro;
    if (todos) return true;
  }
  return false;
}

double UmaVezEMeia(double pontos) { return ArredondaPar(pontos * 1.5); }

bool SoEspacos(const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::int16_t ForcaSenha(std::string_view texto) {
  const std::size_t n = texto.size();
  if (n < 5) return 0;
  if (UmBlocoRepetido(texto)) return 0;
  bool maiuscula = false, minuscula = false, digito = false, simbolo = false;
  for (const char ch : texto) {
    const auto c = static_cast<unsigned char>(ch);
    maiuscula |= c >= 65 && c <= 90;
    minuscula |= c >= 97 && c <= 122;
    digito |= c >= 48 && c <= 57;
    simbolo |= c < 48 || (c >= 58 && c <= 64) || c > 122;
  }
  // Example "aB1!x": 5 × 4 = 20, mixed case gives 30, a digit among letters 45, a symbol 67.5,
  // rounded to 68.
  double pontos = static_cast<double>(n) * 4;
  if (maiuscula && minuscula) pontos = UmaVezEMeia(pontos);
  if (digito && (maiuscula || minuscula)) pontos = UmaVezEMeia(pontos);
  if (simbolo) pontos = UmaVezEMeia(pontos);
  return static_cast<std::int16_t>(pontos > 100 ? 100 : pontos);
}

int NivelSenha(int pontos) {
  if (pontos >= 100) return 5;
  // Tested before the division so that a negative score gives 0 and not a negative level; 54 gives
  // 2 and 99 gives 4.
  if (pontos < 20) return 0;
  return pontos / 20;
}

std::string MensagemFalhaSenha(bool semSenha) {
  // The lines are separated by bare CRs.
  return std::string("ATENÇÃO:\r\r") +
         (semSenha ? "Não foi possível gravar a senha de acesso." : "Não foi possível alterar a sua senha de acesso.") +
         "\r\rAcesso negado";
}

// ---- the password page ----

PaginaSenha::PaginaSenha(Module1& m, IJanelaConfig& janela, std::function<void()> aoEditar)
    : m_(m), janela_(janela) {
  // Only Text3 is scored again; an edit of Text2 is just reported through aoEditar.
  Text3.Change = [this, aoEditar] {
    if (aoEditar) aoEditar();
    AtualizaForca();
  };
  Text2.Change = [aoEditar] {
    if (aoEditar) aoEditar();
  };
  // Ticking clears the mask character, so both boxes show what was typed.
  Check8.Click = [this](Origem) { Mascara.Set(Check8.Marcada() ? '\0' : '*'); };
}

void PaginaSenha::AtualizaForca() {
  PontosSenha = ForcaSenha(Text3.Text());
  Nivel.Set(NivelSenha(PontosSenha));
}

void PaginaSenha::Text3_Enter() { janela_.Foco(IJanelaConfig::Campo::Text2); }

// Brings the password page forward and runs the pump before the message, then focuses the named
// box. It always returns false, so callers can return its result.
bool PaginaSenha::Recusa(const char* mensagem, IJanelaConfig::Campo foco) {
  janela_.Menu(kPaginaSenha);
  m_.sys.pump.Pump();
  janela_.Mensagem(mensagem);
  janela_.Foco(foco);
  return false;
}

// menuAntes decides whether the page switch comes before or after the boxes are cleared and Text3
// gets the focus.
bool PaginaSenha::RecusaEEsvazia(const char* mensagem, bool menuAntes) {
  janela_.Mensagem(mensagem);
  if (menuAntes) janela_.Menu(kPaginaSenha);
  Text3.SetText("");
  Text2.SetText("");
  janela_.Foco(IJanelaConfig::Campo::Text3);
  if (!menuAntes) janela_.Menu(kPaginaSenha);
  return false;
}

bool PaginaSenha::ValidaSenha() {
  // Cleared first so that SenhaGravada reports only this call; the early true returns store
  // nothing.
  gravada_ = false;
  const std::string p = Text3.Text();
  const std::string c = Text2.Text();
  const bool guardada = PegaSenha(m_);
  // The boxes never show the stored password: left empty, they keep it.
  if (guardada && p.empty() && c.empty()) return true;
  // An empty Text3 also ends here, since it holds no character other than a blank.
  if (SoEspacos(p)) return Recusa(kMsgSenhaVazia, IJanelaConfig::Campo::Text3);
  if (p.size() < kTamanhoMinimoSenha) return Recusa(kMsgSenhaCurta, IJanelaConfig::Campo::Text3);
  // The stored password typed again in both boxes passes without a new save.
  if (guardada && c == p && SenhaConfere(m_, p)) return true;
  // A missing confirmation keeps both boxes, while the mismatches below empty them.
  if (c.empty()) {
    janela_.Mensagem(kMsgSemConfirmacao);
    janela_.Menu(kPaginaSenha);
    janela_.Foco(IJanelaConfig::Campo::Text2);
    return false;
  }
  if (c != p) return RecusaEEsvazia(kMsgSenhasDiferentes, true);
  // p has at least kTamanhoMinimoSenha characters here, so front and back exist.
  if (p.front() == ' ') return RecusaEEsvazia(kMsgEspacoInicio, false);
  if (p.back() == ' ') return RecusaEEsvazia(kMsgEspacoFim, false);
  if (!SalvaSenha(m_, p)) {
    // Going on would leave the page looking saved with no password (or the old
    // one) in force.
    janela_.Mensagem(MensagemFalhaSenha(!PegaSenha(m_)));
    return false;
  }
  gravada_ = true;
  return true;
}

// ---- the password prompt ----

PromptSenha::PromptSenha(Module1& m, IJanelaPrompt& janela) : m_(m), janela_(janela) {
  // Entrar is enabled only while the entry holds text.
  txtSenha.Change = [this] { cmdEntrarHabilitado.Set(!txtSenha.Text().empty()); };
}

void PromptSenha::Form_Load() {
  segundos_ = kSegundosPrompt;
  tentativas_ = 0;
  // The counters start again at each load, and SenhaAberta stays true until Form_Unload.
  m_.SenhaAberta = true;
}

void PromptSenha::Form_Unload() { m_.SenhaAberta = false; }

void PromptSenha::cmdEntrar_Click() {
  if (txtSenha.Text().empty()) return;
  // The attempt is counted before the check, so the countdown starts at the third try even when
  // that try is right; == makes it start only once.
  if (++tentativas_ == kTentativasAteContagem) {
    imgXVisivel.Set(true);
    lblSegVisivel.Set(true);
    trmCloseLigado.Set(true);
  }
  if (SenhaConfere(m_, txtSenha.Text())) {
    m_.SenhaOk = true;
    janela_.Fecha();
    return;
  }
  janela_.Aviso(kMsgPromptSenhaIncorreta);
  janela_.SelecionaSenha();
}

void PromptSenha::Form_KeyDown(int tecla) {
  if (tecla == kTeclaEnter) cmdEntrar_Click();
  if (tecla == kTeclaEsc) imgFechar_Click();
}

void PromptSenha::trmClose_Timer() {
  // The count drops before it is shown: from 15 the label reads 14s down to 00s, and the tick that
  // reaches -1 stops the timer and closes the prompt with SenhaOk false.
  --segundos_;
  if (segundos_ >= 0) {
    char rotulo[8];
    std::snprintf(rotulo, sizeof rotulo, "%02ds", segundos_);
    lblSeg.Set(rotulo);
    return;
  }
  trmCloseLigado.Set(false);
  imgFechar_Click();
}

void PromptSenha::imgFechar_Click() {
  m_.SenhaOk = false;
  janela_.Fecha();
}

std::string CaminhoTecladoVirtual(Module1& m) {
  const auto sistema = m.sys.folders.SpecialFolder(kCsidlSistema);
  if (!sistema || sistema->empty()) return {};
  return *sistema + "\\osk.exe";
}

void PromptSenha::imgTeclado_Click() {
  // By its full path, so no command interpreter and no program of the same name
  // elsewhere on the search path is started in its place.
  const auto osk = CaminhoTecladoVirtual(m_);
  if (!osk.empty()) m_.sys.shell.ShellExecute(0, "open", osk, "", "", kSwShowNormal);
  // The focus returns to the entry whether or not the keyboard could be started.
  janela_.FocoSenha();
}

// ---- the new-password notice ----

AvisoNovaSenha::AvisoNovaSenha(std::function<void()> fecha) : fecha_(std::move(fecha)) {
  // OK is enabled exactly while the box is ticked.
  chkHabilitar.Click = [this](Origem) { cmdOkHabilitado.Set(chkHabilitar.Marcada()); };
}

void AvisoNovaSenha::tmrPiscar_Timer() { lblAvisoVisivel.Set(!lblAvisoVisivel()); }

// Flips the box, so a click on its label acts as a click on the box.
void AvisoNovaSenha::lblHabilitar_Click() { chkHabilitar.SetValue(chkHabilitar.Marcada() ? 0 : 1); }

void AvisoNovaSenha::cmdOk_Click() {
  if (cmdOkHabilitado() && fecha_) fecha_();
}

// The picture also closes the notice, but only once the box is ticked.
void AvisoNovaSenha::Image1_Click() {
  if (chkHabilitar.Marcada() && fecha_) fecha_();
}

}  // namespace vq
