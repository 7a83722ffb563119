#pragma once
// What the program's small windows share: a borderless, draggable window with the
// header band (a title and a close spot with the tip "Fechar") in the shared look,
// centred on the work area of its owner's monitor (the mouse's when the owner is
// hidden), topmost whenever it is activated, and a modal loop that disables the
// owner while the window lives. A dialog derives from it and fills in the
// handlers. The same window can also show modeless (it then lives until it
// destroys itself), or with a title bar of the system's instead of the band's
// close spot.
//
// Its commands, clicks and close requests reach the handlers outside any scan
// tick (engine/TickScan.h), so they may open message boxes and other dialogs
// freely; only a Temporizador or a TeclaAntes that opens one must go through
// ForaDoTick itself.
//
// Keyboard and size come with it (platform/win32/teclado.h, dpi.h): controls are
// placed in pixels at 96 dpi and scaled to the window's DPI, and placed again when
// the DPI changes; a width of kLarguraDoTexto sizes a label, check box or option
// button from its text. Tab visits the WS_TABSTOP controls in the order they
// were made; Enter presses the BS_DEFPUSHBUTTON; Esc is the close spot's click
// (FechaClicado) unless the dialog has a control with the id IDCANCEL, whose
// Comando then gets it. TeclaAntes sees Enter and Esc before the controls do.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  enum class Moldura { SemBorda, BarraDeTitulo };
  // For Controle: the width that the control's text needs in its font.
  static constexpr int kLarguraDoTexto = -1;

  // Creates the window (client size in pixels at 96 dpi), shows it and returns
  // when it has been destroyed. A quit request met meanwhile destroys the window
  // and is passed on to the loop around.
  void MostraModal(HWND dono, const char* classe, const char* titulo, int largura, int altura,
                   Moldura moldura = Moldura::SemBorda);
  // Creates and shows the window and returns at once; false when it could not be
  // made. The object must outlive the window.
  bool MostraSemModal(HWND dono, const char* classe, const char* titulo, int largura, int altura);
  void Destroi();

  HWND hWnd() const { return hwnd_; }
  // Runs a handler outside the scan tick, while the window (and, for a modeless
  // one, the object) still exists: for keys that a control's own procedure
  // handles, which may arrive in a tick's yields.
  void ForaDoTick(std::function<void()> handler);
  int Dpi() const { return dpi_; }
  int S(int px) const;
  HFONT FonteControles() const { return fonte_.get(); }
  // A child control with the controls' font; the place is in pixels at 96 dpi.
  HWND Controle(const char* classe, const char* texto, DWORD estilo, int id, int x, int y, int w, int h);
  // A child made elsewhere (a list box class of the program's own), placed and
  // given the controls' font like those of Controle, at every DPI.
  void Adota(HWND controle, int x, int y, int w, int h);
  // Gives the control Tahoma at this size instead of the controls' font (before
  // a width from its text is measured, and again at every DPI).
  void FonteDe(HWND controle, int pontos, bool negrito);
  // Handlers; every one but Form_Load and FechaClicado may be left as it is.
  // The controls are made here; the window is not shown yet.
  virtual void Form_Load() = 0;
  // The close spot of the header band, and Esc.
  virtual void FechaClicado() = 0;
  virtual void Form_Activate() {}
  virtual void Form_Unload() {}
  virtual void Comando(int /*id*/, int /*notificacao*/) {}
  virtual void Temporizador(UINT_PTR /*id*/) {}
  virtual void DesenhaItem(const DRAWITEMSTRUCT& /*item*/) {}
  // Enter or Esc, seen before the control that has the focus acts on it; true
  // when it was used up.
  virtual bool TeclaAntes(WPARAM /*tecla*/) { return false; }
  // Text colour of a static control (the shared dark text unless changed).
  virtual COLORREF CorTexto(HWND controle);
  // Children that show the hand pointer.
  virtual bool MaoSobre(HWND /*controle*/) { return false; }
  // The text on the header band: the product title unless changed.
  virtual const char* TituloCabecalho() const;
  // WM_MEASUREITEM of an owner-drawn child (list boxes ask while they are made).
  virtual void MedeItem(MEASUREITEMSTRUCT& /*item*/) {}

 private:
  struct NaGrade {
    HWND controle;
    int x, y, w, h;    // pixels at 96 dpi; w may be kLarguraDoTexto
    int pontos = 0;    // 0: the controls' font
    bool negrito = false;
  };

  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) override;
  bool Cria(HWND dono, const char* classe, const char* titulo, int largura, int altura, Moldura moldura);
  bool ComBarraDeTitulo() const { return moldura_ == Moldura::BarraDeTitulo; }
  RECT Cabecalho() const;
  RECT Fechar() const;
  void OnPaint();
  void CriaFontes();
  void Coloca(NaGrade& c);
  void MudaDpi(int dpi, const RECT& sugerido);
  // The tip's area: the close spot.
  void AreaDaDica();

  Module1& m_;
  // Cleared when the object goes: work kept for later must not touch it then.
  std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
  int dpi_ = 96;
  Moldura moldura_ = Moldura::SemBorda;
  GdiObject<HFONT> fonte_, fonteTitulo_;
  std::vector<GdiObject<HFONT>> fontesProprias_;
  GdiObject<HBRUSH> pincelFundo_;
  std::vector<NaGrade> grade_;
  HWND dica_ = nullptr;
};

}  // namespace vq::win32
