/*
 * Builds the notice window over DialogoModal and hands its rules to an AvisoNovaSenha. The window
 * forwards check box and label clicks, the close button, the close picture and the blink timer to
 * that object. Through the Exibe callbacks bound in Form_Load, the object in turn drives the
 * warning label's visibility, the tick and the close button. MostraFrmAtencao makes the window on
 * the stack and returns once it has closed.
 */
#include "panel/dialogs/FrmAtencao_win32.h"

#include "panel/pages/SenhaRegras.h"
#include "panel/dialogs/DialogoModal_win32.h"
#include "platform/win32/names.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kLargura = 380;
constexpr int kAltura = 200;
constexpr UINT_PTR kIdTmrPiscar = 1;

class FrmAtencao : public DialogoModal {
 public:
  // aviso_ is given Destroi as its way to close the window, so only the rules object decides when
  // the notice goes away.
  explicit FrmAtencao(Module1& m) : DialogoModal(m), aviso_([this] { Destroi(); }) {}

  // No title of its own.
  void Mostra(HWND dono) { MostraModal(dono, names::kAtencaoWindowClass, "", kLargura, kAltura); }

 private:
  void Form_Load() override {
    lblAviso_ = Controle("STATIC", kAtencaoAviso, SS_LEFT | SS_NOPREFIX, kIdAtencaoAviso, 16, 40, 348, 22);
    FonteDe(lblAviso_, 12, true);
    Controle("STATIC", kAtencaoInfo, SS_LEFT | SS_NOPREFIX, -1, 16, 68, 348, 32);
    // BS_CHECKBOX does not toggle by itself, so the tick shown comes only from chkHabilitar.Exibe
    // once Clicar has decided the new state.
    chkHabilitar_ = Controle("BUTTON", "", WS_TABSTOP | BS_CHECKBOX, kIdAtencaoHabilitar, 16, 115, 16, 16);
    // The text beside the box is a separate static with SS_NOTIFY, so a click on the text sends
    // STN_CLICKED and reaches lblHabilitar_Click.
    Controle("STATIC", kAtencaoHabilitar, SS_LEFT | SS_NOPREFIX | SS_NOTIFY, kIdAtencaoLblHabilitar, 36, 116,
             kLarguraDoTexto, 16);
    cmdOk_ = Controle("BUTTON", "&Fechar", WS_TABSTOP | BS_DEFPUSHBUTTON, kIdAtencaoOk, 280, 158, 84, 26);
    // The close button starts disabled, and only cmdOkHabilitado.Exibe enables it.
    EnableWindow(cmdOk_, FALSE);

    aviso_.lblAvisoVisivel.Exibe = [this](bool s) { ShowWindow(lblAviso_, s ? SW_SHOW : SW_HIDE); };
    aviso_.chkHabilitar.Exibe = [this](int valor) { SendMessageA(chkHabilitar_, BM_SETCHECK, valor, 0); };
    aviso_.cmdOkHabilitado.Exibe = [this](bool h) { EnableWindow(cmdOk_, h); };
    // The blink timer starts with the window and is killed in Form_Unload; each tick goes to
    // tmrPiscar_Timer through Temporizador.
    SetTimer(hWnd(), kIdTmrPiscar, kAtencaoPiscarMs, nullptr);
  }

  void Form_Unload() override { KillTimer(hWnd(), kIdTmrPiscar); }
  // The close picture does not destroy the window directly; Image1_Click decides what happens.
  void FechaClicado() override { aviso_.Image1_Click(); }

  void Comando(int id, int notificacao) override {
    if (id == kIdAtencaoHabilitar && notificacao == BN_CLICKED) aviso_.chkHabilitar.Clicar();
    if (id == kIdAtencaoLblHabilitar && notificacao == STN_CLICKED) aviso_.lblHabilitar_Click();
    if (id == kIdAtencaoOk && notificacao == BN_CLICKED) aviso_.cmdOk_Click();
  }

  void Temporizador(UINT_PTR id) override {
    if (id == kIdTmrPiscar) aviso_.tmrPiscar_Timer();
  }

  // Only the warning label is drawn in the alert red; every other static uses the strong text
  // colour.
  COLORREF CorTexto(HWND controle) override { return controle == lblAviso_ ? kVermelhoAlerta : v::kTextoForte; }

  AvisoNovaSenha aviso_;
  HWND lblAviso_ = nullptr;
  HWND chkHabilitar_ = nullptr;
  HWND cmdOk_ = nullptr;
};

}  // namespace

void MostraFrmAtencao(Module1& m, HWND dono) { FrmAtencao(m).Mostra(dono); }

}  // namespace vq::win32
