#include "update/AtualizacaoHoraria.h"

#include "engine/definicoes.h"
#include "update/BancoDados.h"
#include "update/Servidor.h"
#include "update/Textos.h"
#include "update/VezBanco.h"

namespace vq {

AtualizacaoHoraria::AtualizacaoHoraria(Module1& m, IPrincipalUpdate& principal)
    : m_(m), principal_(principal), DL1_(m.sys.http, m.sys.clock, m.sys.pump, m.sys.files) {}

int AtualizacaoHoraria::IntervaloTimerUp(int minutosHora) {
  if (minutosHora <= 0 || minutosHora >= 60) return kIntervaloTimerUpMs;
  return kIntervaloTimerUpMs * minutosHora / 60;
}

std::int64_t AtualizacaoHoraria::HoraAtual() {
  const auto agora = m_.sys.clock.Now();
  return (static_cast<std::int64_t>(agora.hour) * 60 + agora.minute) / MinutosHora(m_);
}

void AtualizacaoHoraria::TimerUp_Timer() {
  // A tick that comes while the last check still downloads waits for the next one.
  if (emCurso_) return;
  const std::int64_t hora = HoraAtual();
  if (!UltimaHora_) {
    UltimaHora_ = hora;
    return;
  }
  if (hora == *UltimaHora_) return;
  UltimaHora_ = hora;
  if (m_.UpdateAberto) return;
  emCurso_ = true;
  m_.AtualizacaoAutomatica = true;
  UpAuto();
  m_.AtualizacaoAutomatica = false;
  emCurso_ = false;
}

void AtualizacaoHoraria::UpAuto() {
  VezBanco::Vez vez(principal_.VezDoBanco(), VezBanco::Modo::kSeLivre, [this] { DL1_.CancelDownload("Id"); });
  // An update window's step is changing the database: this hour is skipped.
  if (!vez.Tem()) return;
  const std::string alvo = CaminhoBaixado(m_, kArquivoBaixadoHorario);
  const auto status = DL1_.Download(OrigemBancoDados(ServidorAtualizacao(m_)), alvo, &principal_.ProgressBarXP1(),
                                    "Id", 8);
  if (!vez.Tem()) {
    // An update window's step took over while this one downloaded: its outcome
    // stands, and the next hour tries again.
    if (m_.sys.files.Attributes(alvo)) m_.sys.files.RemoveFile(alvo);
    return;
  }
  // No connection, a stall, or a file this computer refused: the next hour tries again.
  if (status != DL::kConcluido) return;

  // From here to the reload nothing yields: the file checked is the file put in
  // place, over the database installed at that moment.
  const auto bytes = m_.sys.files.ReadWhole(alvo);
  if (!bytes) {
    principal_.HabilitaTimerUp(false);
    return;
  }
  const double instalada = VersaoInstalada(m_);
  const ExameBanco banco = ExaminaBanco(*bytes);
  // A newer file cut short is a failed download: gone, and tried again next hour.
  if (banco.NivelAceito() && !banco.versaoTexto.empty() && banco.MaisNovaQue(instalada) && banco.incompleto) {
    m_.sys.files.RemoveFile(alvo);
    return;
  }
  principal_.HabilitaTimerUp(false);
  if (!banco.NivelAceito()) {
    principal_.MostraBalao(kBalaoNovaVersao, kTituloBalaoNovaVersao);
    m_.sys.files.RemoveFile(alvo);
    return;
  }
  if (banco.versaoTexto.empty()) {
    m_.sys.files.RemoveFile(alvo);
    m_.sys.pump.Pump();
    return;
  }
  if (banco.MaisNovaQue(instalada)) {
    // A replacement refused ends the update without a word; the download stays.
    if (InstalaBanco(m_, *bytes) != 0) return;
    principal_.Label18(TextoLabel18Novo(banco.versao, banco.dataVersao));
    principal_.AtualizaIconeTray(kTituloProduto + TextoVersao(m_, false));
    principal_.MostraBalao(kBalaoAtualizado, kTituloBalaoAtualizado);
    m_.sys.pump.Pump();
  }
  m_.sys.files.RemoveFile(alvo);
}

}  // namespace vq
