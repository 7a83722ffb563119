#include "panel/dialogs/frmSenha_win32.h"

#include <string>

#include "engine/utilitarios_win32.h"
#include "panel/SenhaRegras.h"
#include "platform/win32/janela.h"
#include "platform/win32/names.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kLargura = 320;
constexpr int kAltura = 150;
constexpr int kAlturaCabecalho = 28;
constexpr int kIdTeclado = 102;
constexpr UINT_PTR kIdTrmClose = 1;
constexpr UINT kIntervaloTrmClose = 1000;
constexpr COLORREF kVermelho = RGB(0xC6, 0x28, 0x28);
constexpr char kInfo[] = "Entre com a senha de acesso";

// The window of the prompt; what it does is PromptSenha's.
class FrmSenha : private JanelaObjeto, private IJanelaPrompt {
 public:
  explicit FrmSenha(Module1& m) : prompt_(m, *this) {
    prompt_.txtSenha.Exibe = [this](const std::string& t) { SetWindowTextA(texto_, t.c_str()); };
    prompt_.cmdEntrarHabilitado.Exibe = [this](bool h) { EnableWindow(entrar_, h); };
    prompt_.imgXVisivel.Exibe = [this](bool) { Redesenha(); };
    prompt_.lblSegVisivel.Exibe = [this](bool) { Redesenha(); };
    prompt_.lblSeg.Exibe = [this](const std::string&) { Redesenha(); };
    prompt_.trmCloseLigado.Exibe = [this](bool ligado) {
      if (ligado) {
        SetTimer(hwnd_, kIdTrmClose, kIntervaloTrmClose, nullptr);
      } else {
        KillTimer(hwnd_, kIdTrmClose);
      }
    };
  }

  void Mostra(HWND dono) {
    Registra();
    dpi_ = v::DpiDaTela();
    const int w = v::Escala(kLargura, dpi_), h = v::Escala(kAltura, dpi_);
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const int x = area.left + (area.right - area.left - w) / 2, y = area.top + (area.bottom - area.top - h) / 2;
    if (!CreateWindowExA(WS_EX_TOOLWINDOW, names::kPasswordWindowClass, kTituloPrompt, WS_POPUP | WS_CLIPCHILDREN, x,
                         y, w, h, dono, nullptr, GetModuleHandleA(nullptr), Parametro())) {
      return;
    }
    prompt_.Form_Load();
    const bool donoHabilitado = dono && IsWindowVisible(dono) && IsWindowEnabled(dono);
    if (donoHabilitado) EnableWindow(dono, FALSE);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    Form_Activate();

    MSG msg;
    while (hwnd_) {
      const BOOL r = GetMessageA(&msg, nullptr, 0, 0);
      if (r <= 0) {
        // The program is asked to end: leave that to the main loop.
        if (r == 0) PostQuitMessage(static_cast<int>(msg.wParam));
        Fecha();
        break;
      }
      // Enter and Esc reach the prompt before its controls.
      if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) &&
          (msg.hwnd == hwnd_ || IsChild(hwnd_, msg.hwnd))) {
        prompt_.Form_KeyDown(static_cast<int>(msg.wParam));
        continue;
      }
      if (IsDialogMessageA(hwnd_, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (donoHabilitado) EnableWindow(dono, TRUE);
    prompt_.Form_Unload();
  }

 private:
  static void Registra() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ProcEstatico;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = names::kPasswordWindowClass;
    RegisterClassExA(&wc);  // already registered by an earlier prompt: fine
  }

  int S(int px) const { return v::Escala(px, dpi_); }

  RECT Cabecalho() const {
    RECT c{};
    GetClientRect(hwnd_, &c);
    return {1, 1, c.right - 1, 1 + S(kAlturaCabecalho)};
  }
  RECT Fechar() const {
    const RECT cab = Cabecalho();
    const int lado = S(20), topo = cab.top + (cab.bottom - cab.top - lado) / 2;
    return {cab.right - S(4) - lado, topo, cab.right - S(4), topo + lado};
  }
  // The red cross and the countdown beside it, shown from the third attempt.
  RECT Cruz() const { return {S(16), S(106), S(16) + S(14), S(106) + S(14)}; }
  RECT Contagem() const { return {S(36), S(102), S(80), S(124)}; }

  HWND Controle(const char* classe, const char* texto, DWORD estilo, int id, int x, int y, int w, int h) {
    HWND c = CreateWindowExA(0, classe, texto, WS_CHILD | WS_VISIBLE | estilo, S(x), S(y), S(w), S(h), hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(fonte_.get()), TRUE);
    return c;
  }

  void CriaControles() {
    fonte_ = v::Fonte(8, dpi_, false);
    fonteTitulo_ = v::Fonte(9, dpi_, true);
    pincelFundo_ = GdiObject<HBRUSH>(CreateSolidBrush(v::kFundo));
    Controle("STATIC", kInfo, SS_LEFT | SS_NOPREFIX, -1, 16, 40, kLargura - 32, 16);
    texto_ = Controle("EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, kIdSenhaTexto, 16, 60,
                      kLargura - 32, 22);
    SendMessageA(texto_, EM_SETPASSWORDCHAR, '*', 0);
    SendMessageA(texto_, EM_LIMITTEXT, kTamanhoMaximoSenha, 0);
    Controle("BUTTON", "Teclado virtual", WS_TABSTOP | BS_PUSHBUTTON, kIdTeclado, kLargura - 210, 100, 100, 26);
    entrar_ = Controle("BUTTON", "&Entrar", WS_TABSTOP | BS_DEFPUSHBUTTON, kIdSenhaEntrar, kLargura - 100, 100, 84, 26);
    EnableWindow(entrar_, prompt_.cmdEntrarHabilitado());
  }

  void Form_Activate() {
    SetForegroundWindow(hwnd_);
    FocoSenha();
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }

  std::string Texto() const {
    char buffer[kTamanhoMaximoSenha + 2] = {};
    const int n = GetWindowTextA(texto_, buffer, sizeof buffer);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  }

  void Redesenha() {
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
  }

  // IJanelaPrompt
  void Aviso(const std::string& texto) override {
    MessageBoxA(hwnd_, texto.c_str(), "Aviso", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
  }
  void SelecionaSenha() override {
    if (!hwnd_) return;  // the countdown may have closed the prompt meanwhile
    SendMessageA(texto_, EM_SETSEL, 0, -1);
    FocoSenha();
  }
  void FocoSenha() override {
    if (hwnd_) SetFocus(texto_);
  }
  void Fecha() override {
    if (hwnd_) DestroyWindow(hwnd_);
  }

  void OnPaint() {
    ScopedPaint dc(hwnd_);
    RECT cliente{};
    GetClientRect(hwnd_, &cliente);
    v::DesenhaMoldura(dc, cliente, Cabecalho(), S(12), fonteTitulo_.get(), names::kAppTitle);
    v::DesenhaFechar(dc, Fechar(), dpi_, false, false);
    if (prompt_.imgXVisivel()) {
      const RECT r = Cruz();
      GdiObject<HPEN> caneta(CreatePen(PS_SOLID, S(3), kVermelho));
      ScopedSelectObject c(dc, caneta.get());
      MoveToEx(dc, r.left, r.top, nullptr);
      LineTo(dc, r.right, r.bottom);
      MoveToEx(dc, r.right, r.top, nullptr);
      LineTo(dc, r.left, r.bottom);
    }
    if (prompt_.lblSegVisivel()) {
      ScopedSelectObject f(dc, fonteTitulo_.get());
      SetTextColor(dc, kVermelho);
      RECT r = Contagem();
      const std::string& seg = prompt_.lblSeg();
      DrawTextA(dc, seg.c_str(), static_cast<int>(seg.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
  }

  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) override {
    switch (msg) {
      case WM_CREATE:
        CriaControles();
        return 0;
      case WM_COMMAND:
        switch (LOWORD(wp)) {
          case kIdSenhaEntrar:
            prompt_.cmdEntrar_Click();
            return 0;
          case kIdSenhaCancelar:
            prompt_.imgFechar_Click();
            return 0;
          case kIdTeclado:
            prompt_.imgTeclado_Click();
            return 0;
          case kIdSenhaTexto:
            if (HIWORD(wp) == EN_CHANGE) prompt_.txtSenha.Editado(Texto());
            return 0;
          default:
            break;
        }
        break;
      case WM_TIMER:
        if (wp == kIdTrmClose) prompt_.trmClose_Timer();
        return 0;
      case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wp), v::kFundo);
        SetTextColor(reinterpret_cast<HDC>(wp), v::kTextoForte);
        return reinterpret_cast<LRESULT>(pincelFundo_.get());
      case WM_LBUTTONDOWN: {
        const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        const RECT fechar = Fechar();
        if (PtInRect(&fechar, p)) {
          prompt_.imgFechar_Click();
        } else {
          ArrastaForm(reinterpret_cast<platform::Hwnd>(hwnd_));
        }
        return 0;
      }
      case WM_SETCURSOR:
        if (v::MaoSobre(hwnd_, Fechar(), lp)) return TRUE;
        break;
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        OnPaint();
        return 0;
      case WM_CLOSE:
        prompt_.imgFechar_Click();
        return 0;
      default:
        break;
    }
    return ProcPadrao(msg, wp, lp);
  }

  PromptSenha prompt_;
  HWND texto_ = nullptr;
  HWND entrar_ = nullptr;
  int dpi_ = 96;
  GdiObject<HFONT> fonte_, fonteTitulo_;
  GdiObject<HBRUSH> pincelFundo_;
};

}  // namespace

void MostraFrmSenha(Module1& m, HWND dono) {
  m.SenhaOk = false;
  FrmSenha(m).Mostra(dono);
}

}  // namespace vq::win32
