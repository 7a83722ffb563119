#pragma once
// What the program's small modal windows share: a borderless, draggable window
// with the header band (the product title and a close spot) in the shared look,
// centred on the work area, topmost whenever it is activated, and a modal loop
// that disables the owner while the window lives. A dialog derives from it and
// fills in the handlers.
//
// Its commands, clicks and close requests reach the handlers outside any scan
// tick (engine/TickScan.h), so they may open message boxes and other dialogs
// freely; only a Temporizador that opens one must go through
// Module1::ForaDoTick itself.
#include <windows.h>

#include <functional>

#include "engine/Module1.h"
#include "platform/win32/janela.h"
#include "platform/win32/scoped.h"

namespace vq::win32 {

// The text and pictures that warn: the notice's heading, the prompt's countdown.
inline constexpr COLORREF kVermelhoAlerta = RGB(0xC8, 0x2A, 0x2A);

class DialogoModal : private JanelaObjeto {
 public:
  explicit DialogoModal(Module1& m) : m_(m) {}
  virtual ~DialogoModal();

 protected:
  // Creates the window (size in pixels at 96 dpi), shows it and returns when it
  // has been destroyed. A quit request met meanwhile destroys the window and is
  // passed on to the loop around.
  void MostraModal(HWND dono, const char* classe, const char* titulo, int largura, int altura);
  void Destroi();

  HWND hWnd() const { return hwnd_; }
  int Dpi() const { return dpi_; }
  int S(int px) const;
  HFONT FonteControles() const { return fonte_.get(); }
  // A child control with the controls' font; the place is in pixels at 96 dpi.
  HWND Controle(const char* classe, const char* texto, DWORD estilo, int id, int x, int y, int w, int h);
  // Handlers; every one but Form_Load and FechaClicado may be left as it is.
  // The controls are made here; the window is not shown yet.
  virtual void Form_Load() = 0;
  // The close spot of the header band.
  virtual void FechaClicado() = 0;
  virtual void Form_Activate() {}
  virtual void Form_Unload() {}
  virtual void Comando(int /*id*/, int /*notificacao*/) {}
  virtual void Temporizador(UINT_PTR /*id*/) {}
  virtual void DesenhaItem(const DRAWITEMSTRUCT& /*item*/) {}
  // The window sees a key press before its controls; true when it was used up.
  virtual bool TeclaAntes(WPARAM /*tecla*/) { return false; }
  // Text colour of a static control (the shared dark text unless changed).
  virtual COLORREF CorTexto(HWND controle);
  // Children that show the hand pointer.
  virtual bool MaoSobre(HWND /*controle*/) { return false; }

 private:
  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) override;
  // Runs a handler outside the scan tick, while the window still exists.
  void ForaDoTick(std::function<void()> handler);
  RECT Cabecalho() const;
  RECT Fechar() const;
  void OnPaint();

  Module1& m_;
  int dpi_ = 96;
  GdiObject<HFONT> fonte_, fonteTitulo_;
  GdiObject<HBRUSH> pincelFundo_;
};

}  // namespace vq::win32
