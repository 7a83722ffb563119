// The main window's share of the updates: the update window's two roads in, the
// hourly update's timer and hidden progress bar, and what both updates ask of the
// main window.
#include "panel/FrmMW_win32.h"

#include "panel/tray/modTray_win32.h"
#include "platform/win32/dpi.h"
#include "update/Servidor.h"

namespace vq::win32 {
namespace {

constexpr int kIdProgressBarXP1 = 1900;

}  // namespace

void FrmMW::CriaAtualizacao() {
  // Never on screen: the hourly download reports its progress to it all the same.
  PropriedadesProgressBarXP p;
  p.Scrolling = 0;
  p.Color = 0xC56A31;
  p.fonte = "MS Sans Serif";
  progressBarXP1_ = ProgressBarXPJanela::Cria(hwnd_, kIdProgressBarXP1, RECT{0, 0, 100, 16}, p, false,
                                              dpi::DaJanela(hwnd_));
  atualizacaoHoraria_ = std::make_unique<AtualizacaoHoraria>(m_, static_cast<IPrincipalUpdate&>(*this));
  HabilitaTimerUp(true);
}

void FrmMW::HabilitaTimerUp(bool ligado) {
  if (ligado) {
    SetTimer(hwnd_, kIdTimerUp, static_cast<UINT>(AtualizacaoHoraria::IntervaloTimerUp(MinutosHora(m_))), nullptr);
  } else {
    KillTimer(hwnd_, kIdTimerUp);
  }
}

void FrmMW::TimerUp_Timer() {
  // The check downloads while the message loop runs: never inside a scan tick's
  // yields, where it would hold the tick (and the scan) until it ended.
  m_.ForaDoTick([this] { atualizacaoHoraria_->TimerUp_Timer(); });
}

IValorProgresso& FrmMW::ProgressBarXP1() {
  static SemProgresso nenhum;
  if (!progressBarXP1_) return nenhum;
  return **progressBarXP1_;
}

void FrmMW::AtualizaIconeTray(const std::string& dica) { win32::AtualizaIconeTray(PicTray(), dica); }

void FrmMW::RemoveInstaladoresBaixados() {
  if (frmUpdate_) frmUpdate_->RemoveInstaladorAoEncerrar();
  for (const auto& anterior : frmUpdateAnteriores_) anterior->RemoveInstaladorAoEncerrar();
}

void FrmMW::AbreUpdate(bool modal) {
  // Windows whose pass has returned can go now.
  std::erase_if(frmUpdateAnteriores_, [](const auto& f) { return !f->Ocupada(); });
  if (frmUpdate_ && frmUpdate_->hWnd()) {
    SetForegroundWindow(frmUpdate_->hWnd());
    return;
  }
  if (frmUpdate_) {
    if (frmUpdate_->Ocupada()) frmUpdateAnteriores_.push_back(std::move(frmUpdate_));
    frmUpdate_.reset();
  }
  frmUpdate_ = std::make_unique<FrmUpdate>(m_, static_cast<IPrincipalUpdate&>(*this));
  FrmUpdate* janela = frmUpdate_.get();
  janela->Mostra(modal ? hwnd_ : nullptr, modal);
  if (!modal) return;
  // From the button the about page then shows the database that the update may
  // have replaced.
  sobre_.PreencheLabel18(m_);
  if (frmUpdate_.get() == janela && !janela->Ocupada()) frmUpdate_.reset();
}

}  // namespace vq::win32
