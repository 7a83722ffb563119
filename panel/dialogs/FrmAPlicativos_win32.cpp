/*
 * Builds the Win32 window of the application list dialog. Janela takes its frame from DialogoModal
 * and hands user actions to a DialogoAplicativos model; it also serves the model's
 * IJanelaAplicativos for messages, focus and closing. Form_Load lays the controls out in two
 * columns and binds the model's Exibe callbacks to the real controls before running the model's
 * Form_Load, so the loaded values reach the screen. Comando maps each control's notification to a
 * model call, and owner drawing covers the list, the sample figure and the frame. FrmAPlicativos
 * owns one Janela and forwards to it.
 */
#include "panel/dialogs/FrmAPlicativos_win32.h"

#include <commctrl.h>

#include <string>

#include "panel/Ajuda.h"
#include "panel/LinkAjuda_win32.h"
#include "panel/ListBox_win32.h"
#include "panel/dialogs/DialogoAplicativos.h"
#include "panel/dialogs/DialogoModal_win32.h"
#include "panel/pages/SenhaRegras.h"
#include "platform/win32/names.h"
#include "platform/win32/teclado.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kLargura = 560;
constexpr int kAltura = 380;
constexpr int kMargem = 16;
constexpr int kColunaDireita = 256;
constexpr int kIdFigura = 207;
constexpr int kIdFrame2 = 208;
// The sample title in the figure that Label2 points to.
constexpr char kTituloExemplo[] = "Jogo de Paciência";
// After a click this link alone keeps a colour of its own until the pointer leaves.
constexpr COLORREF kCorAjudaAposClique = RGB(0, 102, 192);

}  // namespace

class FrmAPlicativos::Janela : public DialogoModal, private IJanelaAplicativos {
 public:
  // The bases are built before the members, and list1_ is declared before modelo_, so both objects
  // that modelo_ refers to already exist when it is built.
  Janela(Module1& m, std::function<void()> aoFechar)
      : DialogoModal(m), m_(m), modelo_(m, *this, list1_), aoFechar_(std::move(aoFechar)) {}

  void Modal(HWND dono) {
    DialogoModal::MostraModal(dono, names::kAplicativosWindowClass, kTituloDialogoAplicativos, kLargura, kAltura);
  }
  bool SemModal(HWND dono) {
    return DialogoModal::MostraSemModal(dono, names::kAplicativosWindowClass, kTituloDialogoAplicativos, kLargura,
                                        kAltura);
  }
  bool Aberta() const { return hWnd() != nullptr; }

 private:
  // ---- IJanelaAplicativos
  void Mensagem(const std::string& texto) override {
    // MB_TOPMOST keeps the box above this topmost window.
    MessageBoxA(hWnd(), texto.c_str(), names::kAppTitle, MB_OK | MB_TOPMOST);
  }
  void FocoText1() override {
    // Does nothing when no window exists.
    if (hWnd()) SetFocus(text1_);
  }
  // Destroying the window runs Form_Unload, and with it aoFechar_.
  void Fecha() override { Destroi(); }

  // ---- the window
  const char* TituloCabecalho() const override { return kAplicativosLabel4; }

  void Form_Load() override {
    // At 96 dpi the left column is 256 - 32 = 224 wide; the right column runs from 256 to 560 - 16
    // = 544, which is 288 wide.
    const int larguraEsquerda = kColunaDireita - 2 * kMargem;
    Controle("STATIC", kAplicativosLabel1, SS_LEFT | SS_NOPREFIX, -1, kMargem, 44, larguraEsquerda, 58);
    Controle("STATIC", kAplicativosLabel2, SS_LEFT | SS_NOPREFIX, -1, kMargem, 110, larguraEsquerda, 44);
    // An empty owner-drawn static; DesenhaFigura paints the sample title bar into it.
    figura_ = Controle("STATIC", "", SS_OWNERDRAW, kIdFigura, kMargem, 160, larguraEsquerda, 56);
    lblAtencao_ = Controle("STATIC", kAplicativosLabel3, SS_LEFT | SS_NOPREFIX, -1, kMargem, 228, larguraEsquerda, 18);

    const int larguraDireita = kLargura - kColunaDireita - kMargem;
    // BS_3STATE does not tick itself on a click; the tick shown comes from the model through
    // Check1.Exibe.
    check1_ = Controle("BUTTON", kAplicativosCheck1, WS_TABSTOP | BS_3STATE, kIdAplCheck1, kColunaDireita, 42,
                       larguraDireita, 20);
    // The frame is drawn here: a group box would leave its inside unpainted under
    // a parent that clips its children.
    frame2_ = Controle("STATIC", kAplicativosFrame2, SS_OWNERDRAW | WS_CLIPSIBLINGS, kIdFrame2, kColunaDireita, 68,
                       larguraDireita, 58);
    text1_ = Controle("EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, kIdAplText1, kColunaDireita + 10, 90,
                      larguraDireita - 110, 24);
    // Enter in the entry box adds its word.
    teclado::EnterNaCaixa(text1_, [this] { ForaDoTick([this] { modelo_.Text1_KeyDown(kTeclaEnter); }); });
    // The frame overlaps the edit box and the Adicionar button, so it goes to the bottom of the
    // z-order to keep them visible over it.
    SetWindowPos(frame2_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // x = 560 - 16 - 92 = 452, so the button ends at 534, inside the frame's right edge at 544.
    command1_ = Controle("BUTTON", kAplicativosCommand1, WS_TABSTOP | BS_PUSHBUTTON, kIdAplCommand1,
                         kLargura - kMargem - 92, 89, 82, 26);
    // The list box is made with an empty rect; Adota then places it, gives it the font and keeps
    // it through DPI changes.
    list1_.Cria(hWnd(), kIdAplList1, true, RECT{});
    Adota(list1_.hWnd(), kColunaDireita, 136, kLargura - kMargem - kColunaDireita, 156);
    // WS_TABSTOP is added after creation so that Tab reaches the list as well.
    SetWindowLongPtrA(list1_.hWnd(), GWL_STYLE, GetWindowLongPtrA(list1_.hWnd(), GWL_STYLE) | WS_TABSTOP);
    command2_ = Controle("BUTTON", kAplicativosCommand2, WS_TABSTOP | BS_PUSHBUTTON, kIdAplCommand2,
                         kColunaDireita, 300, 180, 26);
    cmdOk_ = Controle("BUTTON", "&OK", WS_TABSTOP | BS_DEFPUSHBUTTON, kIdAplCmdOk, kLargura - kMargem - 88,
                      kAltura - 40, 88, 28);

    // The link is not adopted, so its place is scaled here with S once.
    lblAjuda_.Cria(hWnd(), kIdAplAjuda, "Ajuda", S(kMargem), S(kAltura - 34), FonteControles(), v::kFundo);
    lblAjuda_.DefineCorAposClique(kCorAjudaAposClique);
    lblAjuda_.Click = [this] { AbreTopicoAjuda(m_, hWnd(), kTopicoAplicativos, true); };

    // The callbacks are bound before the model's Form_Load so the values it sets reach the
    // controls; Habilita first applies the starting state, which is off.
    modelo_.Check1.Exibe = [this](int valor) { SendMessageA(check1_, BM_SETCHECK, valor, 0); };
    modelo_.Text1.Exibe = [this](const std::string& t) { SetWindowTextA(text1_, t.c_str()); };
    modelo_.ControlesHabilitados.Exibe = [this](bool h) { Habilita(h); };
    Habilita(modelo_.ControlesHabilitados());
    modelo_.Form_Load();
  }

  void Form_Activate() override {
    // The entry box gets the focus only while the switch has it enabled.
    if (IsWindowEnabled(text1_)) SetFocus(text1_);
  }

  void Form_Unload() override {
    modelo_.Form_Unload();
    // aoFechar_ runs after the model has marked the dialog closed.
    if (aoFechar_) aoFechar_();
  }

  // The close spot and Esc store BA just as OK does, then close.
  void FechaClicado() override { modelo_.cmdOk_Click(); }


  void Comando(int id, int notificacao) override {
    switch (id) {
      case kIdAplCheck1:
        if (notificacao == BN_CLICKED) modelo_.Check1.Clicar();
        break;
      case kIdAplText1:
        // The whole text goes to the model on each change, so Text1 follows what is typed.
        if (notificacao == EN_CHANGE) modelo_.Text1.Editado(Texto());
        break;
      case kIdAplCommand1:
        if (notificacao == BN_CLICKED) modelo_.Command1_Click();
        break;
      case kIdAplCommand2:
        if (notificacao == BN_CLICKED) modelo_.Command2_Click();
        break;
      case kIdAplCmdOk:
        if (notificacao == BN_CLICKED) modelo_.cmdOk_Click();
        break;
      default:
        break;
    }
  }

  void MedeItem(MEASUREITEMSTRUCT& item) override {
    // Only the list box is measured here; it asks while list1_.Cria makes it.
    if (item.CtlID == static_cast<UINT>(kIdAplList1)) list1_.MedeItem(item);
  }

  void DesenhaItem(const DRAWITEMSTRUCT& item) override {
    // Each owner-drawn child is matched by its handle.
    if (item.hwndItem == list1_.hWnd()) list1_.DesenhaItem(item);
    if (item.hwndItem == figura_) DesenhaFigura(item.hDC, item.rcItem);
    if (item.hwndItem == frame2_) DesenhaFrame(item.hDC, item.rcItem);
  }

  COLORREF CorTexto(HWND controle) override {
    // Only the warning label lblAtencao_ is drawn in the alert red.
    return controle == lblAtencao_ ? kVermelhoAlerta : v::kTextoForte;
  }

  void Habilita(bool h) {
    for (HWND c : {command1_, command2_, list1_.hWnd(), text1_}) EnableWindow(c, h);
  }

  // A thin frame with its caption on the top line.
  void DesenhaFrame(HDC dc, const RECT& r) {
    v::Preenche(dc, r, v::kFundo);
    ScopedSelectObject f(dc, FonteControles());
    SIZE t{};
    // sizeof minus one leaves the terminator out of the measured text.
    GetTextExtentPoint32A(dc, kAplicativosFrame2, static_cast<int>(sizeof kAplicativosFrame2 - 1), &t);
    // The border starts half a text line down, so the caption sits across its top line.
    RECT borda{r.left, r.top + t.cy / 2, r.right, r.bottom};
    v::Preenche(dc, borda, v::kLinha);
    RECT dentro{borda.left + 1, borda.top + 1, borda.right - 1, borda.bottom - 1};
    v::Preenche(dc, dentro, v::kFundo);
    // A patch of background, 8 pixels in and the caption's width plus 4 wide, hides the line
    // behind the caption; the text starts 2 pixels into it.
    RECT texto{r.left + S(8), r.top, r.left + S(8) + t.cx + S(4), r.top + t.cy};
    v::Preenche(dc, texto, v::kFundo);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, v::kTextoForte);
    texto.left += S(2);
    DrawTextA(dc, kAplicativosFrame2, -1, &texto, DT_SINGLELINE | DT_NOPREFIX);
  }

  // A program window's title bar, as the user finds the title to type.
  void DesenhaFigura(HDC dc, const RECT& r) {
    v::Preenche(dc, r, v::kFundo);
    RECT janela{r.left + S(4), r.top + S(4), r.right - S(4), r.bottom - S(4)};
    v::Preenche(dc, janela, v::kLinha);
    RECT barra{janela.left + 1, janela.top + 1, janela.right - 1, janela.top + 1 + S(20)};
    v::Preenche(dc, barra, v::kAzul);
    RECT corpo{janela.left + 1, barra.bottom, janela.right - 1, janela.bottom - 1};
    v::Preenche(dc, corpo, v::kBranco);
    const int lado = S(12), meio = (barra.top + barra.bottom) / 2;
    RECT icone{barra.left + S(4), meio - lado / 2, barra.left + S(4) + lado, meio + lado / 2};
    v::Preenche(dc, icone, v::kAzulClaro);
    for (int i = 0; i < 3; ++i) {
      // Three buttons are laid out from the right, each lado + 3 apart; the rightmost (i == 0) is
      // the red close cross.
      const int direita = barra.right - S(4) - i * (lado + S(3));
      RECT botao{direita - lado, meio - lado / 2, direita, meio + lado / 2};
      if (i == 0) {
        v::DesenhaCruz(dc, botao, Dpi(), kVermelhoAlerta);
      } else {
        v::Preenche(dc, botao, v::kAzulSobre);
      }
    }
    // The title runs from past the icon to before the three buttons and ends in an ellipsis when
    // it is too long.
    RECT texto{icone.right + S(6), barra.top, barra.right - 3 * (lado + S(3)) - S(4), barra.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, v::kBranco);
    HGDIOBJ antes = SelectObject(dc, FonteControles());
    DrawTextA(dc, kTituloExemplo, -1, &texto, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, antes);
    // The title picked out, as the text to type.
    GdiObject<HPEN> caneta(CreatePen(PS_DOT, 1, kVermelhoAlerta));
    ScopedSelectObject c(dc, caneta.get());
    ScopedSelectObject semPincel(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, texto.left - S(2), barra.top + S(1), texto.right, barra.bottom - S(1));
  }

  std::string Texto() const {
    const int n = GetWindowTextLengthA(text1_);
    // One byte more than the length for the terminator; the string is then cut to the count
    // actually read.
    std::string t(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
    const int lidos = GetWindowTextA(text1_, t.data(), static_cast<int>(t.size()));
    t.resize(static_cast<std::size_t>(lidos > 0 ? lidos : 0));
    return t;
  }

  Module1& m_;
  ListBoxWin32 list1_;
  LinkAjuda lblAjuda_;
  DialogoAplicativos modelo_;
  std::function<void()> aoFechar_;
  // Null until Form_Load creates the controls.
  HWND check1_ = nullptr, text1_ = nullptr, command1_ = nullptr, command2_ = nullptr, cmdOk_ = nullptr;
  HWND figura_ = nullptr, lblAtencao_ = nullptr, frame2_ = nullptr;
};

FrmAPlicativos::FrmAPlicativos(Module1& m, std::function<void()> aoFechar)
    : janela_(std::make_unique<Janela>(m, std::move(aoFechar))) {}

FrmAPlicativos::~FrmAPlicativos() = default;

// Returns only once the window has been destroyed.
void FrmAPlicativos::MostraModal(HWND dono) { janela_->Modal(dono); }

// False when the window could not be made; janela_ lives as long as this object, which must
// outlive the window.
bool FrmAPlicativos::MostraSemModal(HWND dono) { return janela_->SemModal(dono); }

// True while the window exists.
bool FrmAPlicativos::Aberta() const { return janela_->Aberta(); }

}  // namespace vq::win32
