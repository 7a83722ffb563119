#include "engine/popup_model.h"

#include <cmath>
#include <utility>

#include "engine/Bloqueio.h"

namespace vq {
namespace {

// Nearest integer, an exact half going to the even neighbour.
std::int32_t Arredonda(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

// A whole slide-in at its normal pace: a step up per tick until the pop-up stands
// fully shown, and the tick that finds it there.
constexpr std::int64_t kTempoEntradaMs =
    ((kAlturaPopup + kPassoSlide - 1) / kPassoSlide + 1) * std::int64_t{kIntervaloSlideMs};

}  // namespace

double TwipsPorPixel(int dpi) { return 1440.0 / (dpi > 0 ? dpi : 96); }

int GeometriaPopup::PixelsX(std::int32_t twips) const { return Arredonda(twips / twipsPorPixelX); }
int GeometriaPopup::PixelsY(std::int32_t twips) const { return Arredonda(twips / twipsPorPixelY); }

GeometriaPopup CalculaGeometria(const Tela& tela, const Retangulo& areaTrabalho) {
  GeometriaPopup g;
  g.twipsPorPixelX = TwipsPorPixel(tela.dpiX);
  g.twipsPorPixelY = TwipsPorPixel(tela.dpiY);
  g.larguraTela = Arredonda(tela.larguraPx * g.twipsPorPixelX);
  g.alturaTela = Arredonda(tela.alturaPx * g.twipsPorPixelY);
  g.alturaBarraTarefas = Arredonda((tela.alturaPx - areaTrabalho.Bottom) * g.twipsPorPixelY);
  g.left = g.larguraTela - kLarguraPopup - kMargemDireitaPopup;
  g.top = g.alturaTela - g.alturaBarraTarefas;
  return g;
}

bool AvisoTemSom(const std::string& texto) {
  static const char* const kPalavras[] = {"Conteúdo", "Exceções", "Web Messenger", "Bate-Papo", "Orkut", "MySpace"};
  for (const char* p : kPalavras) {
    if (texto.find(p) != std::string::npos) return true;
  }
  return false;
}

FrmPopup::FrmPopup(Module1& m, IPopups& popups, const GeometriaPopup& geometria, std::string texto)
    : m_(m),
      popups_(popups),
      geometria_(geometria),
      label1_(std::move(texto)),
      criadoEmMs_(m.sys.clock.MonotonicMs()) {}

void FrmPopup::Carrega(IJanelaPopup& janela, int tempoMs) {
  janela_ = &janela;
  left_ = geometria_.left;
  Move(geometria_.top);
  janela.Mostra();
  if (!Vivo()) return;
  intervaloTimer2_ = tempoMs;
  estado_ = Estado::Entrando;
  janela.LigaTimer(kTimer1, kIntervaloSlideMs);
}

std::int32_t FrmPopup::Base() {
  const Tela t = popups_.LeTela();
  return Arredonda(t.alturaPx * TwipsPorPixel(t.dpiY)) - m_.AlturaBarraTarefas;
}

void FrmPopup::Move(std::int32_t top) {
  top_ = top;
  janela_->Posiciona(geometria_.PixelsX(left_), geometria_.PixelsY(top_));
}

bool FrmPopup::Cede() {
  m_.sys.pump.Pump();
  return Vivo();
}

void FrmPopup::Descarrega() {
  IJanelaPopup* janela = std::exchange(janela_, nullptr);
  estado_ = Estado::Descarregado;
  for (int id : {kTimer1, kTimer2, kTimer3}) janela->DesligaTimer(id);
  janela->Descarrega();
}

void FrmPopup::JanelaDestruida() {
  janela_ = nullptr;
  estado_ = Estado::Descarregado;
}

// A tick can come while another tick of the same pop-up is yielding: the nested
// one is dropped, as a timer does not fire inside its own handler. A tick also
// holds the form alive, since a yield may destroy its window and with it the
// window's hold on the form.
template <typename Corpo>
void FrmPopup::NoTick(Estado esperado, Corpo corpo) {
  if (!Vivo() || emTick_ || estado_ != esperado) return;
  const auto mantem = shared_from_this();
  emTick_ = true;
  corpo();
  emTick_ = false;
}

void FrmPopup::Timer1_Timer() {
  NoTick(Estado::Entrando, [this] {
    if (top_ + kAlturaPopup > Base()) {
      Move(top_ - kPassoSlide);
      for (int i = 0; i < 3; ++i) {
        if (popups_.HaEntradaPendente() && !Cede()) return;
      }
    } else {
      janela_->DefineTopmost(true);
      janela_->DesligaTimer(kTimer1);
      estado_ = Estado::Parado;
      chegouEmMs_ = m_.sys.clock.MonotonicMs();
      janela_->LigaTimer(kTimer2, intervaloTimer2_);
      if (m_.SinalSonoro && AvisoTemSom(label1_)) TocaSom(m_, m_.PastaAplicativo + "\\blocked.wav");
      if (!Vivo()) return;
    }
    janela_->Redesenha();
  });
}

void FrmPopup::Timer2_Timer() {
  NoTick(Estado::Parado, [this] {
    janela_->DesligaTimer(kTimer2);
    estado_ = Estado::Saindo;
    janela_->LigaTimer(kTimer3, kIntervaloSlideMs);
    janela_->DefineTopmost(false);
  });
}

void FrmPopup::Timer3_Timer() {
  NoTick(Estado::Saindo, [this] {
    if (Base() > top_) {
      Move(top_ + kPassoSlide);
      if (!Cede() || !Cede()) return;
      janela_->Redesenha();
    } else {
      Descarrega();
    }
  });
}

// A slide-in, however slow, is on the screen until a whole slide-in at its normal
// pace and the limit have passed since the pop-up was made. The bound counts from
// then and not from its last step: one that stalls (its timer refused, or its
// ticks dropped while a modal window runs inside one of them) or that crawls
// without ever arriving must not hold the next alerts for good.
bool FrmPopup::NaTela(std::int64_t limiteMs) const {
  const std::int64_t agora = m_.sys.clock.MonotonicMs();
  switch (estado_) {
    case Estado::Criado:
    case Estado::Entrando:
      return agora - criadoEmMs_ < kTempoEntradaMs + limiteMs;
    case Estado::Parado:
      return agora - chegouEmMs_ < limiteMs;
    case Estado::Saindo:
    case Estado::Descarregado:
      return false;
  }
  return false;
}

void FrmPopup::imgclose_Click() {
  if (!Vivo()) return;
  const auto mantem = shared_from_this();
  Descarrega();
}

}  // namespace vq
