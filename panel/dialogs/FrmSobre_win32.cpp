/*
 * Builds the about box over DialogoModal, with a system title bar. DialogoSobre supplies the
 * version text, sets SobreAberto in Form_Load and clears it in Form_Unload. This window lays out
 * three labels and an OK button, and both that button and the close picture destroy it.
 * MostraFrmSobre makes the window on the stack and returns once it has closed.
 */
#include "panel/dialogs/FrmSobre_win32.h"

#include <string>

#include "panel/dialogs/DialogoModal_win32.h"
#include "panel/dialogs/Sobre.h"
#include "platform/win32/names.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kLargura = 320;
constexpr int kAltura = 176;
constexpr int kMargem = 16;

class FrmSobre : public DialogoModal {
 public:
  explicit FrmSobre(Module1& m) : DialogoModal(m), sobre_(m) {}

  void Mostra(HWND dono) {
    MostraModal(dono, names::kSobreWindowClass, kTituloSobre, kLargura, kAltura, Moldura::BarraDeTitulo);
  }

 private:
  void Form_Load() override {
    // sobre_.Form_Load runs before any control is made, so SobreAberto is already set while the
    // box is built.
    sobre_.Form_Load();
    // The version label gets its own bold font of size 14, scaled by Dpi; fonteVersao_ holds it
    // for as long as the window lives, because WM_SETFONT only lends the handle.
    fonteVersao_ = v::Fonte(14, Dpi(), true);
    // Each label is 320 wide less two margins of 16, which gives 288.
    const int largura = kLargura - 2 * kMargem;
    HWND versao = Controle("STATIC", sobre_.lblSoftware().c_str(), SS_LEFT | SS_NOPREFIX, kIdSobreLblSoftware,
                           kMargem, 40, largura, 28);
    SendMessageA(versao, WM_SETFONT, reinterpret_cast<WPARAM>(fonteVersao_.get()), FALSE);
    Controle("STATIC", kSobreLblSystem, SS_LEFT | SS_NOPREFIX, kIdSobreLblSystem, kMargem, 74, largura, 16);
    fabricante_ = Controle("STATIC", kSobreFabricante, SS_LEFT | SS_NOPREFIX, -1, kMargem, 96, largura, 32);
    // The button sits 16 from the right edge and 40 above the bottom: x = 320 - 16 - 84 = 220 and
    // y = 176 - 40 = 136.
    Controle("BUTTON", kSobreCmdOk, WS_TABSTOP | BS_DEFPUSHBUTTON, kIdSobreCmdOk, kLargura - kMargem - 84,
             kAltura - 40, 84, 28);
  }

  // Focus goes to OK on each activation, so the keyboard reaches the button at once.
  void Form_Activate() override { SetFocus(GetDlgItem(hWnd(), kIdSobreCmdOk)); }
  void Form_Unload() override { sobre_.Form_Unload(); }
  void FechaClicado() override { Destroi(); }


  void Comando(int id, int notificacao) override {
    if (id == kIdSobreCmdOk && notificacao == BN_CLICKED) Destroi();
  }

  COLORREF CorTexto(HWND controle) override { return controle == fabricante_ ? v::kTextoNormal : v::kTextoForte; }

  DialogoSobre sobre_;
  GdiObject<HFONT> fonteVersao_;
  HWND fabricante_ = nullptr;
};

}  // namespace

void MostraFrmSobre(Module1& m, HWND dono) { FrmSobre(m).Mostra(dono); }

}  // namespace vq::win32
