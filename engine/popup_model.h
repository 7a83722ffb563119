#pragma once
// The alert pop-up frmPopup without its window: where it stands, how it slides in,
// stays and slides out, tick by tick, and when it sounds. The native window
// (engine/frmPopup_win32.cpp) only draws it and turns its timers into ticks.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Module1.h"

namespace vq {

// Sizes and steps in twips, the unit the pop-up is laid out in.
inline constexpr std::int32_t kLarguraPopup = 5250;
inline constexpr std::int32_t kAlturaPopup = 2250;
inline constexpr std::int32_t kMargemDireitaPopup = 20;
inline constexpr std::int32_t kPassoSlide = 50;
inline constexpr int kIntervaloSlideMs = 15;

// The pop-up's three timers.
inline constexpr int kTimer1 = 1;  // slide in
inline constexpr int kTimer2 = 2;  // stay
inline constexpr int kTimer3 = 3;  // slide out

// The primary screen: its size in pixels and its real pixels per inch.
struct Tela {
  int larguraPx = 0;
  int alturaPx = 0;
  int dpiX = 96;
  int dpiY = 96;
};

// 1440 twips make an inch.
double TwipsPorPixel(int dpi);

// Where a new pop-up goes on this screen with this work area, all in twips.
struct GeometriaPopup {
  double twipsPorPixelX = 15;
  double twipsPorPixelY = 15;
  std::int32_t larguraTela = 0;
  std::int32_t alturaTela = 0;
  std::int32_t alturaBarraTarefas = 0;  // the strip below the work area
  std::int32_t left = 0;                // where the pop-up starts
  std::int32_t top = 0;

  int PixelsX(std::int32_t twips) const;
  int PixelsY(std::int32_t twips) const;
  int LarguraPx() const { return PixelsX(kLarguraPopup); }
  int AlturaPx() const { return PixelsY(kAlturaPopup); }
};

GeometriaPopup CalculaGeometria(const Tela& tela, const Retangulo& areaTrabalho);

// True when this alert text sounds on arrival (with the sound switch on): the
// alerts about adult content, chat sites and web messengers.
bool AvisoTemSom(const std::string& texto);

// What the pop-up needs of its native window.
class IJanelaPopup {
 public:
  virtual ~IJanelaPopup() = default;
  // Moves the window (pixels) without activating it.
  virtual void Posiciona(int leftPx, int topPx) = 0;
  virtual void DefineTopmost(bool topmost) = 0;
  // Shows it without activating it: the scan reads the foreground window.
  virtual void Mostra() = 0;
  virtual void LigaTimer(int id, int intervaloMs) = 0;
  virtual void DesligaTimer(int id) = 0;
  virtual void Redesenha() = 0;
  // Destroys the window; the window then calls FrmPopup::JanelaDestruida.
  virtual void Descarrega() = 0;
};

class FrmPopup;

// The program's pop-up service: the screen, and a native window per pop-up.
class IPopups {
 public:
  virtual ~IPopups() = default;
  virtual Tela LeTela() = 0;
  // SystemParametersInfo(SPI_GETWORKAREA); false when it failed.
  virtual bool LeAreaTrabalho(Retangulo& area) = 0;
  // GetInputState: input is waiting in the thread's queue.
  virtual bool HaEntradaPendente() = 0;
  // A hidden window of the pop-up's size for this form; it keeps the form alive
  // until it is destroyed. Null when no window could be made.
  virtual IJanelaPopup* Cria(std::shared_ptr<FrmPopup> form) = 0;
};

class FrmPopup : public std::enable_shared_from_this<FrmPopup> {
 public:
  enum class Estado { Criado, Entrando, Parado, Saindo, Descarregado };

  FrmPopup(Module1& m, IPopups& popups, const GeometriaPopup& geometria, std::string texto);

  // Places the pop-up with its top on the work area's bottom edge (behind the
  // taskbar), shows it and starts the slide in.
  void Carrega(IJanelaPopup& janela, int tempoMs);

  void imgclose_Click();
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  // The native window is gone, whoever destroyed it.
  void JanelaDestruida();

  // True from its creation until its stay is over or it has gone (closed by hand,
  // or its window destroyed), but never longer than limiteMs after it stood
  // fully shown, nor, while it is made or slides in, longer than a whole slide-in
  // at its normal pace and limiteMs after it was made.
  bool NaTela(std::int64_t limiteMs) const;

  const std::string& Label1() const { return label1_; }
  const GeometriaPopup& Geometria() const { return geometria_; }
  std::int32_t Left() const { return left_; }
  std::int32_t Top() const { return top_; }
  Estado EstadoAtual() const { return estado_; }

 private:
  // The work area's bottom edge in twips, read afresh at every tick.
  std::int32_t Base();
  void Move(std::int32_t top);
  // Yields to the message loop; false when the pop-up was unloaded meanwhile.
  bool Cede();
  void Descarrega();
  bool Vivo() const { return janela_ != nullptr; }
  template <typename Corpo>
  void NoTick(Estado esperado, Corpo corpo);

  Module1& m_;
  IPopups& popups_;
  GeometriaPopup geometria_;
  std::string label1_;
  IJanelaPopup* janela_ = nullptr;
  std::int32_t left_ = 0;
  std::int32_t top_ = 0;
  int intervaloTimer2_ = 0;
  std::int64_t criadoEmMs_ = 0;  // when it was made (IClock::MonotonicMs)
  std::int64_t chegouEmMs_ = 0;  // when it stood fully shown
  Estado estado_ = Estado::Criado;
  bool emTick_ = false;
};

}  // namespace vq
