/*
 * A modal window that shows DialogoPausa, built on DialogoModal. Form_Load builds the controls,
 * with their places in twips turned into pixels by Px. It binds the model's Label4 and Combo1 to
 * the controls and hides the password row when the bottom bar would cover it. Comando and the
 * Enter key send the user's actions to the model. The model answers through IJanelaDialogoPausa to
 * warn, move the focus or close. The window's height and the bar's top both depend on whether the
 * main window is visible: Mostra asks this before the window exists, and the model's Form_Load
 * asks it again.
 */
#include "panel/pausa/FrmPause_win32.h"

#include <commctrl.h>

#include <string>

#include "panel/Ajuda.h"
#include "panel/LinkAjuda_win32.h"
#include "panel/dialogs/DialogoModal_win32.h"
#include "panel/pages/SenhaRegras.h"
#include "platform/win32/names.h"
#include "platform/win32/teclado.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kLargura = 360;
constexpr int kMargem = 16;
// The places in twips become pixels at 96 dpi.
constexpr int kTwipsPorPixel = 15;
// Integer division drops any remainder: kTopoBarraSemSenha 2565 gives 171, kTopoLinhaSenha 2820
// gives 188, and kAlturaBarraPausa 630 gives 42.
constexpr int Px(int twips) { return twips / kTwipsPorPixel; }

class FrmPause : public DialogoModal, private IJanelaDialogoPausa {
 public:
  FrmPause(Module1& m, Pausa& pausa, IJanelaPausa& principal)
      : DialogoModal(m), m_(m), principal_(principal), modelo_(m, pausa, principal, *this) {}

  void Mostra(HWND dono) {
    // The height follows the bar, which the load places by the main window's
    // visibility (the same question the model asks).
    const int topo = Px(principal_.Visivel() ? kTopoBarraSemSenha : kTopoBarraComSenha);
    // With the main window shown the height is 171 + 42 = 213. With it hidden it is 3615 / 15 + 42
    // = 241 + 42 = 283.
    MostraModal(dono, names::kPausaWindowClass, kTituloFrmPause, kLargura, topo + Px(kAlturaBarraPausa));
  }

 private:
  // ---- IJanelaDialogoPausa
  void Aviso(const std::string& texto) override {
    // The message box is owned by the dialog, so it is modal over it.
    MessageBoxA(hWnd(), texto.c_str(), kTituloAvisoPausa, MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
  }
  void SelecionaSenha() override {
    // Nothing happens before the window exists, or while the bar hides the password box. EM_SETSEL
    // 0, -1 selects all of the text.
    if (!hWnd() || !IsWindowVisible(text1_)) return;
    SendMessageA(text1_, EM_SETSEL, 0, -1);
    SetFocus(text1_);
  }
  void FocoSenha() override {
    // A password box under the bar cannot take the focus: nothing happens then.
    if (hWnd() && IsWindowVisible(text1_)) SetFocus(text1_);
  }
  void Fecha() override { Destroi(); }

  // ---- the window
  const char* TituloCabecalho() const override { return kPausaLabel5; }

  void Form_Load() override {
    modelo_.Form_Load();
    const int largura = kLargura - 2 * kMargem;
    // The bold font is kept as a member so that it outlives label1, which uses it.
    fonteNegrito_ = v::Fonte(8, Dpi(), true);
    HWND label1 = Controle("STATIC", kPausaLabel1, SS_LEFT | SS_NOPREFIX, -1, kMargem, 40, largura, 16);
    SendMessageA(label1, WM_SETFONT, reinterpret_cast<WPARAM>(fonteNegrito_.get()), FALSE);
    Controle("STATIC", kPausaLabel2, SS_LEFT | SS_NOPREFIX, -1, kMargem, 64, largura, 16);
    Controle("STATIC", kPausaLabel6, SS_LEFT | SS_NOPREFIX, -1, kMargem, 91, 170, 16);
    combo1_ = Controle("COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, kIdPausaCombo1, 194, 86,
                       kLargura - kMargem - 194, 160);
    // Entries are added in the order of kDuracoesPausa, so a combo index is the same as the array
    // index the model uses.
    for (const auto& d : kDuracoesPausa) SendMessageA(combo1_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d.texto));
    label4_ = Controle("STATIC", modelo_.Label4().c_str(), SS_LEFT | SS_NOPREFIX, kIdPausaLabel4, kMargem, 120,
                       largura, 16);
    // The help link is placed through S, at the dialog's DPI.
    lblAjuda_.Cria(hWnd(), kIdPausaAjuda, "Ajuda", S(kMargem - 2), S(142), FonteControles(), v::kFundo);
    lblAjuda_.Click = [this] { AbreTopicoAjuda(m_, hWnd(), kTopicoPausa, false); };

    // The password row, covered by the bar while the main window shows.
    const int linha = Px(kTopoLinhaSenha);
    label3_ = Controle("STATIC", kPausaLabel3, SS_LEFT | SS_NOPREFIX, kIdPausaLabel3, kMargem, linha + 2, 60, 16);
    // The box runs from x = 80 to the right margin: 360 − 16 − 80 = 264 wide.
    text1_ = Controle("EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, kIdPausaText1, 80,
                      linha - 2, kLargura - kMargem - 80, 22);
    SendMessageA(text1_, EM_SETPASSWORDCHAR, '*', 0);
    // The limit matches Texto's buffer, which has two spare bytes.
    SendMessageA(text1_, EM_LIMITTEXT, kTamanhoMaximoSenha, 0);
    // Enter in the password box starts the pause.
    teclado::EnterNaCaixa(text1_, [this] { ForaDoTick([this] { modelo_.Text1_KeyDown(kTeclaEnter); }); });
    // At 2565 the bar starts above the row at 2820, so the row is hidden. At 3615 it starts below
    // the row, which stays visible.
    if (modelo_.TopoBarra() < kTopoLinhaSenha) {
      ShowWindow(label3_, SW_HIDE);
      ShowWindow(text1_, SW_HIDE);
    }

    const int barra = Px(modelo_.TopoBarra()), alturaBarra = Px(kAlturaBarraPausa);
    // The bar is inset by one pixel on each side and is one pixel shorter than its height in Px.
    picture1_ = Controle("STATIC", "", SS_OWNERDRAW, kIdPausaPicture1, 1, barra, kLargura - 2, alturaBarra - 1);
    // The button sits at x = 360 − 16 − 84 = 260 and is centred on the bar: (42 − 26) / 2 = 8
    // pixels below the bar's top.
    cmdOk_ = Controle("BUTTON", kPausaCmdOk, WS_TABSTOP | BS_DEFPUSHBUTTON, kIdPausaCmdOk,
                      kLargura - kMargem - 84, barra + (alturaBarra - 26) / 2, 84, 26);
    // The button stands on the bar.
    SetWindowPos(cmdOk_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // WS_CLIPSIBLINGS stops the bar's painting from covering the button that stands in front of
    // it.
    SetWindowLongPtrA(picture1_, GWL_STYLE, GetWindowLongPtrA(picture1_, GWL_STYLE) | WS_CLIPSIBLINGS);

    // These bindings come last, after every control exists. Each later Set on the model updates
    // its control.
    modelo_.Label4.Exibe = [this](const std::string& t) { SetWindowTextA(label4_, t.c_str()); };
    modelo_.Combo1.Exibe = [this](int i) { SendMessageA(combo1_, CB_SETCURSEL, static_cast<WPARAM>(i), 0); };
  }

  void Form_Activate() override {
    // Activation comes back after every message box: only the first chooses.
    if (ativada_) return;
    ativada_ = true;
    // The model chooses the first duration, which fills Label4 and sets the combo through the
    // binding.
    modelo_.Form_Activate();
  }

  void Form_Unload() override { modelo_.Form_Unload(); }
  void FechaClicado() override { modelo_.imgclose_Click(); }


  void Comando(int id, int notificacao) override {
    // The selection is read for every notification but used only for the combo's own.
    const int escolhida = static_cast<int>(SendMessageA(combo1_, CB_GETCURSEL, 0, 0));
    if (id == kIdPausaCombo1 && notificacao == CBN_SELCHANGE) {
      // Arrow keys move through the entries: the focus stays with the list.
      modelo_.Combo1_Change(escolhida);
    } else if (id == kIdPausaCombo1 && notificacao == CBN_CLOSEUP) {
      // On close-up the model also moves the focus to the password box.
      modelo_.Combo1_Click(escolhida);
    } else if (id == kIdPausaText1 && notificacao == EN_CHANGE) {
      // Every edit copies the whole text into the model, so Text1_KeyDown and cmdOk_Click see the
      // current password.
      modelo_.Text1.Editado(Texto());
    } else if (id == kIdPausaCmdOk && notificacao == BN_CLICKED) {
      modelo_.cmdOk_Click();
    }
  }

  void DesenhaItem(const DRAWITEMSTRUCT& item) override {
    // The bar is the only owner-drawn control here.
    if (item.hwndItem != picture1_) return;
    v::Preenche(item.hDC, item.rcItem, v::kAzulClaro);
    RECT linha = item.rcItem;
    linha.bottom = linha.top + 1;
    // A one-pixel line along the bar's top edge.
    v::Preenche(item.hDC, linha, v::kLinha);
  }

  std::string Texto() const {
    char buffer[kTamanhoMaximoSenha + 2] = {};
    const int n = GetWindowTextA(text1_, buffer, sizeof buffer);
    // GetWindowTextA returns the number of characters copied; 0 or less gives an empty string.
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  }

  Module1& m_;
  IJanelaPausa& principal_;
  DialogoPausa modelo_;
  LinkAjuda lblAjuda_;
  GdiObject<HFONT> fonteNegrito_;
  bool ativada_ = false;
  HWND combo1_ = nullptr, label4_ = nullptr, label3_ = nullptr, text1_ = nullptr, picture1_ = nullptr,
       cmdOk_ = nullptr;
};

}  // namespace

void MostraFrmPause(Module1& m, Pausa& pausa, IJanelaPausa& principal, HWND dono) {
  // The temporary lives until Mostra returns, which happens once the modal loop has ended.
  FrmPause(m, pausa, principal).Mostra(dono);
}

}  // namespace vq::win32
