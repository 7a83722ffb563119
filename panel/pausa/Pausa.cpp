/*
 * Implements the pause and its dialog. Inicia sets the Module1 flags, starts the one-second pause
 * timer and switches the window's controls and tray state to paused. TimerPause_Timer counts the
 * seconds, warns one minute before the end, updates the label and rewrites the tray tip whenever
 * the leading number of the remaining time changes, then calls Retoma at the end. Retoma undoes
 * all of this. The dialog keeps PausaAberta set from load to unload. Before starting the pause it
 * checks the password, but only while the main window is hidden.
 */
#include "panel/pausa/Pausa.h"

#include "engine/definicoes.h"
#include "engine/senha.h"
#include "engine/utilitarios.h"
#include "panel/pages/Configuracoes.h"
#include "panel/pages/SenhaRegras.h"

namespace vq {
namespace {

// The number at the start of a text; 0 when there is none.
std::int64_t NumeroInicial(const std::string& texto) {
  std::int64_t n = 0;
  for (const char c : texto) {
    if (c < '0' || c > '9') break;
    // Once n reaches 1e9 further digits are skipped, so it cannot overflow. "12 minutos" gives 12;
    // "abc" gives 0.
    if (n < 1'000'000'000) n = n * 10 + (c - '0');
  }
  return n;
}

std::string TextoRestam(std::int32_t resto) { return kRestam + FormataTempo(resto, false); }

}  // namespace

std::string DicaPausa(const std::string& tituloAplicacao, std::int32_t resto, const std::string& textoVersao) {
  return tituloAplicacao + "\rStatus: Em pausa (restam " + FormataTempo(resto, true) + ") " + textoVersao;
}

// ---------------------------------------------------------------------------
// The pause state

void Pausa::GravaZona(bool pausado) { GravaZonaDownload(m_, m_.BloqueiaDownload && !pausado); }

void Pausa::Inicia(int indice) {
  // An index out of range, such as -1, keeps the earlier TempoPausa.
  if (indice >= 0 && indice < kNumeroDuracoes) m_.TempoPausa = kDuracoesPausa[indice].segundos;
  m_.ProtecaoPausada = true;
  m_.SegundosPausados = 0;
  // A tip left from an earlier pause must not hold the new one's first ticks.
  ultimoMinuto_.clear();
  TimerPauseLigado.Set(true);
  // For example, 300 shows "Restam " followed by FormataTempo(300, false). A zero length leaves
  // the label hidden.
  if (m_.TempoPausa > 0) {
    LbPause.Set(TextoRestam(m_.TempoPausa));
    LbPauseVisivel.Set(true);
  }
  PicPausadoVisivel.Set(true);
  MnPausarVisivel.Set(false);
  MnPlayVisivel.Set(true);
  janela_.IconePausado(true);
  janela_.MostraBalao(kMsgBalaoPausa, kTituloBalaoPausa);
  // Only a blocked download road is opened; an open one stays as it is.
  if (m_.BloqueiaDownload) GravaZona(true);
}

void Pausa::TimerPause_Timer() {
  ++m_.SegundosPausados;
  // With TempoPausa 60, ticks 1 to 59 update the display and tick 60 resumes. A zero length
  // resumes on the first tick.
  if (m_.SegundosPausados >= m_.TempoPausa) {
    Retoma();
    return;
  }
  // The warning comes exactly 60 seconds before the end, and only for pauses longer than a minute:
  // for 180 it comes on tick 120, and for 60 it never comes.
  if (m_.TempoPausa > 60 && m_.SegundosPausados == m_.TempoPausa - 60) {
    janela_.MostraBalao(kMsgBalaoUmMinuto, kTituloBalaoPausa);
  }
  const std::int32_t resto = m_.TempoPausa - m_.SegundosPausados;
  const std::string rotulo = TextoRestam(resto);
  // When the label has not changed, the tray tip is left alone as well.
  if (LbPause() == rotulo) return;
  const std::int64_t minuto = NumeroInicial(FormataTempo(resto, true));
  // ultimoMinuto_ keeps the last number written as text, so the tip is rewritten only when that
  // leading number changes.
  if (NumeroInicial(ultimoMinuto_) != minuto) {
    ultimoMinuto_ = std::to_string(minuto);
    janela_.AtualizaIconeTray(DicaPausa(janela_.TituloAplicacao(), resto, TextoVersao(m_, false)));
  }
  LbPause.Set(rotulo);
}

void Pausa::Retoma() {
  TimerPauseLigado.Set(false);
  m_.ProtecaoPausada = false;
  janela_.HabilitaTimer1(true);
  LbPauseVisivel.Set(false);
  PicPausadoVisivel.Set(false);
  MnPausarVisivel.Set(true);
  MnPlayVisivel.Set(false);
  janela_.IconePausado(false);
  janela_.AtualizaIconeTray(janela_.TituloAplicacao() + TextoVersao(m_, false));
  janela_.MostraBalao(kMsgBalaoRetomada, kTituloBalaoPausa);
  // The zone goes back to blocking downloads if BloqueiaDownload is on.
  GravaZona(false);
}

void Pausa::TimerAtivado_Timer() {
  ++contaPisca_;
  // contaPisca_ runs from 1 to 5, and the label shows on 2 and 4. After the fifth tick (1.5 s at
  // 300 ms) the timer stops and the count resets, leaving the label hidden.
  LbAtivadoVisivel.Set(contaPisca_ % 2 == 0);
  if (contaPisca_ >= 5) {
    TimerAtivadoLigado.Set(false);
    contaPisca_ = 0;
  }
}

void Pausa::ImgP_Click() {
  if (m_.ProtecaoPausada) {
    Retoma();
  } else {
    janela_.MostraFrmPause();
  }
}

void Pausa::Image6_Click() {
  ImgP_Click();
  // The blink starts only once ImgP_Click has returned, which is after the dialog has closed if
  // one was opened.
  TimerAtivadoLigado.Set(true);
}

void Pausa::MnPausar_Click() {
  if (!m_.ProtecaoPausada) janela_.MostraFrmPause();
}

void Pausa::MnPlay_Click() {
  if (m_.ProtecaoPausada) Retoma();
}

// ---------------------------------------------------------------------------
// The pause dialog

DialogoPausa::DialogoPausa(Module1& m, Pausa& pausa, IJanelaPausa& principal, IJanelaDialogoPausa& janela)
    : m_(m), pausa_(pausa), principal_(principal), janela_(janela) {}

void DialogoPausa::Form_Load() {
  // The administrator inside the open window is not asked again.
  topoBarra_ = principal_.Visivel() ? kTopoBarraSemSenha : kTopoBarraComSenha;
  m_.PausaAberta = true;
}

void DialogoPausa::Form_Activate() { Combo1_Click(0); }

void DialogoPausa::Combo1_Click(int indice) {
  // This rejects -1, which a combo box reports when nothing is selected.
  if (indice < 0 || indice >= kNumeroDuracoes) return;
  Combo1_Change(indice);
  janela_.FocoSenha();
}

void DialogoPausa::Combo1_Change(int indice) {
  if (indice < 0 || indice >= kNumeroDuracoes) return;
  Combo1.Set(indice);
  Label4.Set(std::string(kPausaLabel4) + kDuracoesPausa[indice].texto);
}

void DialogoPausa::Text1_KeyDown(int tecla) {
  if (tecla != kTeclaEnter) return;
  const auto& t = Text1.Text();
  // Enter on an empty or all-space box does nothing. Any non-space character takes the OK path.
  if (t.find_first_not_of(' ') != std::string::npos) cmdOk_Click();
}

void DialogoPausa::cmdOk_Click() {
  // Asked whenever the window is hidden at the click, whatever the dialog
  // showed when it opened.
  if (!principal_.Visivel()) {
    // Only an empty box is refused here; a box of spaces reaches SenhaConfere.
    if (Text1.Text().empty()) {
      janela_.Aviso(kMsgInformeSenha);
      janela_.SelecionaSenha();
      return;
    }
    if (!SenhaConfere(m_, Text1.Text())) {
      janela_.Aviso(kMsgSenhaIncorreta);
      janela_.SelecionaSenha();
      return;
    }
  }
  // A Combo1 of -1 makes Inicia keep the earlier length.
  pausa_.Inicia(Combo1());
  janela_.Fecha();
}

void DialogoPausa::imgclose_Click() { janela_.Fecha(); }

// The flag is cleared on unload, whichever way the dialog was closed.
void DialogoPausa::Form_Unload() { m_.PausaAberta = false; }

}  // namespace vq
