#pragma once
// The link control that every help link of the program uses (the history and
// keyword panels', the pause dialog's and the application list's), and with a
// style of its own the about page's mail link.
//
// A help link is dark blue and plain; under the pointer it turns light blue,
// underlined, with the hand pointer, and goes back to normal when the pointer
// leaves. A click (mouse, or Space/Enter while it has the focus) first restores
// the normal look, then runs Click. The window that owns the link opens the
// topic there, usually with AbreTopicoAjuda.
//
// Use:
//   LinkAjuda link_;                          // a member of the owning window
//   link_.Cria(dono, kIdLblAjuda, "Ajuda", x, y, fonte, corDeFundo);
//   link_.Click = [this] { AbreTopicoAjuda(m_, hWnd(), kTopicoPausa, false); };
// The control sizes itself to its text in that font; x and y are in the parent's
// client pixels. The caption is the window text (WM_GETTEXT reads it). For
// another DPI, Coloca gives it the new font and place.
#include <windows.h>

#include <functional>
#include <string>

#include "engine/Module1.h"
#include "platform/win32/janela.h"
#include "platform/win32/scoped.h"

namespace vq::win32 {

inline constexpr char kClasseLink[] = "VarnelQuimbarLink";

class LinkAjuda : private JanelaObjeto {
 public:
  struct Estilo {
    COLORREF normal;
    bool sublinhadoNormal;
    COLORREF sobre;
    bool sublinhadoSobre;
  };
  // Dark blue, plain; light blue and underlined under the pointer.
  static constexpr Estilo kEstiloAjuda{RGB(4, 68, 136), false, RGB(31, 164, 222), true};

  LinkAjuda() = default;
  ~LinkAjuda();

  bool Cria(HWND pai, int id, const std::string& texto, int x, int y, HFONT fonte, COLORREF fundo,
            const Estilo& estilo = kEstiloAjuda);
  HWND hWnd() const { return hwnd_; }
  // Places the link again (another DPI): the font, then its size from its text.
  void Coloca(int x, int y, HFONT fonte);
  // After a click the text keeps this colour until the pointer leaves.
  void DefineCorAposClique(COLORREF cor);

  std::function<void()> Click;

  // The look in effect.
  bool Sobre() const { return sobre_; }
  COLORREF Cor() const;
  bool Sublinhado() const { return sobre_ ? estilo_.sublinhadoSobre : estilo_.sublinhadoNormal; }

 private:
  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) override;
  void Entra();
  void Sai();
  void Clica();
  void OnPaint();

  Estilo estilo_ = kEstiloAjuda;
  COLORREF fundo_ = RGB(255, 255, 255);
  HFONT fonte_ = nullptr;
  GdiObject<HFONT> fonteSublinhada_;
  bool sobre_ = false;
  bool premido_ = false;
  bool temCorAposClique_ = false;
  bool clicado_ = false;
  COLORREF corAposClique_ = 0;
};

// What a help link's click does: opens `topico` of the program folder's help
// file. With `testaArquivo`, a missing file shows the "Ajuda do Windows" message,
// owned by `dono`, and nothing opens. Both wait for the end of a scan tick that
// is under way (engine/TickScan.h): `topico` must be a constant text.
void AbreTopicoAjuda(Module1& m, HWND dono, const char* topico, bool testaArquivo);

}  // namespace vq::win32
