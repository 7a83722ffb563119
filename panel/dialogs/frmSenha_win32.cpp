#include "panel/dialogs/frmSenha_win32.h"

#include <string>

#include "engine/senha.h"
#include "engine/utilitarios_win32.h"
#include "panel/CicloVida.h"
#include "platform/win32/names.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kLargura = 320;
constexpr int kAltura = 156;
constexpr int kAlturaCabecalho = 28;
constexpr int kTamanhoMaximo = 36;
constexpr int kTentativas = 3;
constexpr char kInfo[] = "Entre com a senha de acesso";
constexpr char kSenhaErrada[] = "Sua entrada não pode ser realizada porque a senha está incorreta.";

class FrmSenha {
 public:
  explicit FrmSenha(Module1& m) : m_(m) {}

  void Mostra(HWND dono) {
    Registra();
    dpi_ = v::DpiDaTela();
    const int w = v::Escala(kLargura, dpi_), h = v::Escala(kAltura, dpi_);
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const int x = area.left + (area.right - area.left - w) / 2, y = area.top + (area.bottom - area.top - h) / 2;
    HWND janela = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, names::kPasswordWindowClass, kTituloSenha,
                                  WS_POPUP | WS_CLIPCHILDREN, x, y, w, h, dono, nullptr, GetModuleHandleA(nullptr),
                                  this);
    if (!janela) return;
    m_.SenhaAberta = true;
    const bool donoHabilitado = dono && IsWindowVisible(dono) && IsWindowEnabled(dono);
    if (donoHabilitado) EnableWindow(dono, FALSE);
    ShowWindow(janela, SW_SHOWNORMAL);
    SetForegroundWindow(janela);
    SetFocus(texto_);

    MSG msg;
    while (hwnd_) {
      const BOOL r = GetMessageA(&msg, nullptr, 0, 0);
      if (r <= 0) {
        // The program is asked to end: leave that to the main loop.
        if (r == 0) PostQuitMessage(static_cast<int>(msg.wParam));
        if (hwnd_) DestroyWindow(hwnd_);
        break;
      }
      if (hwnd_ && IsDialogMessageA(hwnd_, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (donoHabilitado) EnableWindow(dono, TRUE);
    m_.SenhaAberta = false;
  }

 private:
  static void Registra() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = names::kPasswordWindowClass;
    RegisterClassExA(&wc);  // already registered by an earlier prompt: fine
  }

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      auto* f = static_cast<FrmSenha*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
      f->hwnd_ = hwnd;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(f));
    }
    auto* f = reinterpret_cast<FrmSenha*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!f) return DefWindowProcA(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      f->hwnd_ = nullptr;
      return DefWindowProcA(hwnd, msg, wp, lp);
    }
    return f->WndProc(msg, wp, lp);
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

  HWND Controle(const char* classe, const char* texto, DWORD estilo, int id, int x, int y, int w, int h) {
    HWND c = CreateWindowExA(0, classe, texto, WS_CHILD | WS_VISIBLE | estilo, S(x), S(y), S(w), S(h), hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(fonte_.get()), TRUE);
    return c;
  }

  void Form_Load() {
    fonte_ = v::Fonte(8, dpi_, false);
    fonteTitulo_ = v::Fonte(9, dpi_, true);
    pincelFundo_ = GdiObject<HBRUSH>(CreateSolidBrush(v::kFundo));
    Controle("STATIC", kInfo, SS_LEFT | SS_NOPREFIX, -1, 16, 42, kLargura - 32, 16);
    texto_ = Controle("EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, kIdSenhaTexto, 16, 62,
                      kLargura - 32, 22);
    SendMessageA(texto_, EM_SETPASSWORDCHAR, '*', 0);
    SendMessageA(texto_, EM_LIMITTEXT, kTamanhoMaximo, 0);
    entrar_ = Controle("BUTTON", "&Entrar", WS_TABSTOP | BS_DEFPUSHBUTTON, kIdSenhaEntrar, kLargura - 192, 108, 84,
                       26);
    Controle("BUTTON", "Cancelar", WS_TABSTOP | BS_PUSHBUTTON, kIdSenhaCancelar, kLargura - 100, 108, 84, 26);
    EnableWindow(entrar_, FALSE);
  }

  std::string Texto() const {
    char buffer[kTamanhoMaximo + 2] = {};
    const int n = GetWindowTextA(texto_, buffer, sizeof buffer);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  }

  void cmdEntrar_Click() {
    const std::string senha = Texto();
    if (senha.empty()) return;
    ++tentativas_;
    if (SenhaConfere(m_, senha)) {
      m_.SenhaOk = true;
      DestroyWindow(hwnd_);
      return;
    }
    MessageBoxA(hwnd_, kSenhaErrada, "Aviso", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
    if (!hwnd_) return;
    if (tentativas_ >= kTentativas) {
      imgFechar_Click();
      return;
    }
    SendMessageA(texto_, EM_SETSEL, 0, -1);
    SetFocus(texto_);
  }

  void imgFechar_Click() {
    m_.SenhaOk = false;
    DestroyWindow(hwnd_);
  }

  void OnPaint() {
    ScopedPaint dc(hwnd_);
    RECT cliente{};
    GetClientRect(hwnd_, &cliente);
    const RECT cab = Cabecalho();
    v::DesenhaMoldura(dc, cliente, cab, S(12), fonteTitulo_.get(), kTituloAplicacao);
    v::DesenhaFechar(dc, Fechar(), dpi_, false, false);
  }

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_CREATE:
        Form_Load();
        return 0;
      case WM_COMMAND:
        switch (LOWORD(wp)) {
          case kIdSenhaEntrar:
            cmdEntrar_Click();
            return 0;
          case kIdSenhaCancelar:
            imgFechar_Click();
            return 0;
          case kIdSenhaTexto:
            if (HIWORD(wp) == EN_CHANGE) EnableWindow(entrar_, GetWindowTextLengthA(texto_) > 0);
            return 0;
          default:
            break;
        }
        break;
      case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wp), v::kFundo);
        SetTextColor(reinterpret_cast<HDC>(wp), v::kTextoForte);
        return reinterpret_cast<LRESULT>(pincelFundo_.get());
      case WM_LBUTTONDOWN: {
        const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        const RECT fechar = Fechar();
        if (PtInRect(&fechar, p)) {
          imgFechar_Click();
        } else {
          ArrastaForm(reinterpret_cast<platform::Hwnd>(hwnd_));
        }
        return 0;
      }
      case WM_SETCURSOR: {
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(hwnd_, &p);
        const RECT fechar = Fechar();
        if (LOWORD(lp) == HTCLIENT && PtInRect(&fechar, p)) {
          SetCursor(LoadCursor(nullptr, IDC_HAND));
          return TRUE;
        }
        break;
      }
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        OnPaint();
        return 0;
      case WM_CLOSE:
        imgFechar_Click();
        return 0;
      default:
        break;
    }
    return DefWindowProcA(hwnd_, msg, wp, lp);
  }

  Module1& m_;
  HWND hwnd_ = nullptr;
  HWND texto_ = nullptr;
  HWND entrar_ = nullptr;
  int dpi_ = 96;
  int tentativas_ = 0;
  GdiObject<HFONT> fonte_, fonteTitulo_;
  GdiObject<HBRUSH> pincelFundo_;
};

}  // namespace

void MostraFrmSenha(Module1& m, HWND dono) {
  m.SenhaOk = false;
  FrmSenha(m).Mostra(dono);
}

}  // namespace vq::win32
