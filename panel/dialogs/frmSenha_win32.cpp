/*
 * Builds the password prompt over DialogoModal and passes each event to a PromptSenha, which holds
 * the rules. The window implements IJanelaPrompt so that those rules can show a message, select or
 * focus the password box, and close the window. Form_Load binds the Exibe callbacks for the Entrar
 * button, the countdown picture and label, and the close timer before it calls prompt_.Form_Load,
 * so any state set at load reaches the controls. MostraFrmSenha clears SenhaOk before showing the
 * prompt.
 */
#include "panel/dialogs/frmSenha_win32.h"

#include <string>

#include "panel/pages/SenhaRegras.h"
#include "panel/dialogs/DialogoModal_win32.h"
#include "platform/win32/names.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kLargura = 320;
constexpr int kAltura = 156;
constexpr UINT_PTR kIdTrmClose = 1;
constexpr UINT kIntervaloTrmClose = 1000;

// IJanelaPrompt is inherited privately, so only prompt_, which receives *this, makes those calls.
class FrmSenha : public DialogoModal, private IJanelaPrompt {
 public:
  // Base subobjects are built before members, so the IJanelaPrompt reference handed to prompt_
  // already refers to a constructed base.
  explicit FrmSenha(Module1& m) : DialogoModal(m), prompt_(m, *this) {}

  void Mostra(HWND dono) { MostraModal(dono, names::kPasswordWindowClass, kTituloPrompt, kLargura, kAltura); }

 private:
  // ---- IJanelaPrompt
  void Aviso(const std::string& texto) override {
    // The message box runs its own message loop, so the close timer can still fire and destroy the
    // prompt while the box is up; the hWnd checks below depend on this.
    MessageBoxA(hWnd(), texto.c_str(), "Aviso", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
  }
  void SelecionaSenha() override {
    // The countdown may have closed the prompt while the message was up.
    if (!hWnd()) return;
    // Selecting the whole text (0 to -1) lets the next keystroke replace the rejected password.
    SendMessageA(txtSenha_, EM_SETSEL, 0, -1);
    SetFocus(txtSenha_);
  }
  void FocoSenha() override {
    if (hWnd()) SetFocus(txtSenha_);
  }
  void Fecha() override { Destroi(); }

  // ---- the window
  void Form_Load() override {
    Controle("STATIC", "Entre com a senha de acesso", SS_LEFT | SS_NOPREFIX, -1, 16, 42, 288, 16);
    txtSenha_ =
        Controle("EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, kIdSenhaTexto, 16, 62, 252, 22);
    SendMessageA(txtSenha_, EM_SETPASSWORDCHAR, '*', 0);
    // Typing is capped at kTamanhoMaximoSenha characters, and Texto sizes its buffer from the same
    // limit.
    SendMessageA(txtSenha_, EM_LIMITTEXT, kTamanhoMaximoSenha, 0);
    // This is an owner-drawn static with SS_NOTIFY: DesenhaItem paints the keyboard picture, and a
    // click sends STN_CLICKED to imgTeclado_Click.
    teclado_ = Controle("STATIC", "", SS_OWNERDRAW | SS_NOTIFY, kIdSenhaTeclado, 276, 62, 28, 22);
    imgX_ = Controle("STATIC", "", SS_OWNERDRAW, kIdSenhaX, 16, 112, 18, 18);
    lblSeg_ = Controle("STATIC", prompt_.lblSeg().c_str(), SS_LEFT | SS_NOPREFIX, kIdSenhaSegundos, 40, 113, 40, 16);
    entrar_ = Controle("BUTTON", "&Entrar", WS_TABSTOP | BS_DEFPUSHBUTTON, kIdSenhaEntrar, 220, 108, 84, 26);
    // The countdown picture and label start hidden and Entrar starts disabled; only the Exibe
    // callbacks bound below change them.
    ShowWindow(imgX_, SW_HIDE);
    ShowWindow(lblSeg_, SW_HIDE);
    EnableWindow(entrar_, FALSE);

    prompt_.cmdEntrarHabilitado.Exibe = [this](bool h) { EnableWindow(entrar_, h); };
    prompt_.imgXVisivel.Exibe = [this](bool s) { ShowWindow(imgX_, s ? SW_SHOW : SW_HIDE); };
    prompt_.lblSegVisivel.Exibe = [this](bool s) { ShowWindow(lblSeg_, s ? SW_SHOW : SW_HIDE); };
    prompt_.lblSeg.Exibe = [this](const std::string& t) { SetWindowTextA(lblSeg_, t.c_str()); };
    prompt_.trmCloseLigado.Exibe = [this](bool ligado) {
      if (ligado) {
        // The timer ticks once every 1000 ms, and Temporizador sends each tick to trmClose_Timer.
        SetTimer(hWnd(), kIdTrmClose, kIntervaloTrmClose, nullptr);
      } else {
        KillTimer(hWnd(), kIdTrmClose);
      }
    };
    prompt_.Form_Load();
  }

  void Form_Activate() override { SetFocus(txtSenha_); }
  void Form_Unload() override {
    // The close timer is killed here whatever state the rules left it in.
    KillTimer(hWnd(), kIdTrmClose);
    prompt_.Form_Unload();
  }
  void FechaClicado() override { prompt_.imgFechar_Click(); }

  // The form sees Enter and Esc before its controls. Enter may end in the
  // wrong-password message, so the handler runs outside the scan tick.
  bool TeclaAntes(WPARAM tecla) override {
    if (tecla != VK_RETURN && tecla != VK_ESCAPE) return false;
    // Returning true tells DialogoModal the key was taken; the lambda captures the key by value
    // because it runs later.
    ForaDoTick([this, tecla] { prompt_.Form_KeyDown(static_cast<int>(tecla)); });
    return true;
  }

  void Comando(int id, int notificacao) override {
    if (id == kIdSenhaEntrar && notificacao == BN_CLICKED) prompt_.cmdEntrar_Click();
    if (id == kIdSenhaTeclado && notificacao == STN_CLICKED) prompt_.imgTeclado_Click();
    // Each edit passes the whole current text to txtSenha.Editado, read fresh through Texto.
    if (id == kIdSenhaTexto && notificacao == EN_CHANGE) prompt_.txtSenha.Editado(Texto());
  }

  void Temporizador(UINT_PTR id) override {
    if (id == kIdTrmClose) prompt_.trmClose_Timer();
  }

  bool MaoSobre(HWND controle) override { return controle == teclado_; }

  COLORREF CorTexto(HWND controle) override { return controle == lblSeg_ ? kVermelhoAlerta : v::kTextoForte; }

  void DesenhaItem(const DRAWITEMSTRUCT& item) override {
    if (item.hwndItem == teclado_) DesenhaTeclado(item.hDC, item.rcItem);
    if (item.hwndItem == imgX_) v::DesenhaCruz(item.hDC, item.rcItem, Dpi(), kVermelhoAlerta);
  }

  // The on-screen keyboard's picture: a key cap outline with three rows of keys.
  void DesenhaTeclado(HDC dc, const RECT& r) {
    v::Preenche(dc, r, v::kFundo);
    RECT corpo{r.left + S(1), r.top + S(3), r.right - S(1), r.bottom - S(3)};
    v::Preenche(dc, corpo, v::kAzul);
    const int margem = S(3), lado = S(3), passo = S(5);
    // The picture has two rows of keys lado wide, stepping by passo. A key is drawn only while it
    // ends inside the inner margin, which is what the loop test x + lado <= corpo.right - margem
    // checks. A bar along the bottom, inset by S(7) on each side, forms the third row.
    for (int linha = 0; linha < 2; ++linha) {
      for (int x = corpo.left + margem; x + lado <= corpo.right - margem; x += passo) {
        const RECT tecla{x, corpo.top + margem + linha * passo, x + lado, corpo.top + margem + linha * passo + lado};
        v::Preenche(dc, tecla, v::kBranco);
      }
    }
    const RECT espaco{corpo.left + S(7), corpo.bottom - margem - lado, corpo.right - S(7), corpo.bottom - margem};
    v::Preenche(dc, espaco, v::kBranco);
  }

  std::string Texto() const {
    // The buffer has two bytes over the limit, leaving room for the terminating null.
    // GetWindowTextA returns the number of characters copied, and a count of 0 or less yields an
    // empty string.
    char buffer[kTamanhoMaximoSenha + 2] = {};
    const int n = GetWindowTextA(txtSenha_, buffer, sizeof buffer);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  }

  PromptSenha prompt_;
  HWND txtSenha_ = nullptr;
  HWND entrar_ = nullptr;
  HWND teclado_ = nullptr;
  HWND imgX_ = nullptr;
  HWND lblSeg_ = nullptr;
};

}  // namespace

void MostraFrmSenha(Module1& m, HWND dono) {
  // SenhaOk is cleared before the prompt opens, so it reads true afterwards only if something set
  // it while the prompt was open.
  m.SenhaOk = false;
  FrmSenha(m).Mostra(dono);
}

}  // namespace vq::win32
