#include "platform/win32/teclado.h"

#include <commctrl.h>

#include <utility>

namespace vq::win32::teclado {
namespace {

constexpr UINT_PTR kIdSubclasse = 0x5651;  // "VQ"
// The control that had the focus when the window was last deactivated.
constexpr char kPropFoco[] = "VarnelQuimbar.Foco";

bool EnterOuEsc(WPARAM tecla) { return tecla == VK_RETURN || tecla == VK_ESCAPE; }

bool Quer(LRESULT codigo) { return (codigo & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS)) != 0; }

bool DaClasse(HWND janela, const char* classe) {
  char nome[32] = {};
  GetClassNameA(janela, nome, sizeof nome);
  return lstrcmpiA(nome, classe) == 0;
}

LONG_PTR TipoDeBotao(HWND janela) { return GetWindowLongPtrA(janela, GWL_STYLE) & BS_TYPEMASK; }

bool BotaoDeApertar(HWND janela) {
  if (!DaClasse(janela, "Button")) return false;
  const LONG_PTR tipo = TipoDeBotao(janela);
  return tipo == BS_PUSHBUTTON || tipo == BS_DEFPUSHBUTTON || tipo == BS_OWNERDRAW;
}

struct Busca {
  int id;
  HWND achado;
};

// The descendant with this id (GetDlgItem looks only at direct children).
HWND Descendente(HWND janela, int id) {
  if (HWND filho = GetDlgItem(janela, id)) return filho;
  Busca b{id, nullptr};
  EnumChildWindows(
      janela,
      [](HWND filho, LPARAM lp) -> BOOL {
        auto* b = reinterpret_cast<Busca*>(lp);
        if (GetDlgCtrlID(filho) != b->id) return TRUE;
        b->achado = filho;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&b));
  return b.achado;
}

// The command a key stands for. A control with that id that cannot be pressed
// now (hidden or disabled) takes the key away: Enter over a greyed default button
// does nothing.
void Comando(HWND raiz, int id) {
  HWND controle = Descendente(raiz, id);
  if (controle && (!IsWindowVisible(controle) || !IsWindowEnabled(controle))) return;
  SendMessageA(controle ? GetParent(controle) : raiz, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(controle));
}

// Enter or Esc pressed in `origem` (a control, or the window itself).
void Tecla(HWND origem, WPARAM tecla) {
  HWND raiz = GetAncestor(origem, GA_ROOT);
  if (!raiz) return;
  if (SendMessageA(raiz, MsgTeclaAntes(), tecla, 0) != 0) return;
  if (tecla == VK_ESCAPE) {
    Comando(raiz, IDCANCEL);
    return;
  }
  // Enter on a focused push button presses that button, as in any dialog.
  if (origem != raiz && BotaoDeApertar(origem)) {
    SendMessageA(GetParent(origem), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(origem), BN_CLICKED),
                 reinterpret_cast<LPARAM>(origem));
    return;
  }
  const LRESULT padrao = SendMessageA(raiz, DM_GETDEFID, 0, 0);
  Comando(raiz, HIWORD(padrao) == DC_HASDEFID ? LOWORD(padrao) : IDOK);
}

// Marks the question that ControleQuer asks, which this subclass leaves to the
// control.
constexpr LPARAM kPergunta = 0x5651'0000;

// Whether the control handles the key itself. Asked with a message of its own:
// under Wine a second DefSubclassProc call for one message skips the rest of the
// chain, so a subclass may pass each message down once only.
bool ControleQuer(HWND controle, WPARAM tecla) {
  MSG m{};
  m.hwnd = controle;
  m.message = WM_KEYDOWN;
  m.wParam = tecla;
  m.lParam = kPergunta;
  return Quer(SendMessageA(controle, WM_GETDLGCODE, tecla, reinterpret_cast<LPARAM>(&m)));
}

LRESULT CALLBACK ProcControle(HWND controle, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  switch (msg) {
    case WM_GETDLGCODE: {
      // IsDialogMessage asks before it acts on Enter or Esc itself: claiming the
      // key brings it here, where it is handled the same way in every loop.
      LRESULT codigo = DefSubclassProc(controle, msg, wp, lp);
      const auto* m = reinterpret_cast<const MSG*>(lp);
      if (m && m->message == WM_KEYDOWN && m->lParam != kPergunta && EnterOuEsc(m->wParam) && !Quer(codigo)) {
        codigo |= DLGC_WANTMESSAGE;
      }
      return codigo;
    }
    case WM_KEYDOWN:
      if (EnterOuEsc(wp) && !ControleQuer(controle, wp)) {
        Tecla(controle, wp);
        return 0;
      }
      break;
    case WM_CHAR:
      // Their characters would only beep in a control that does not use them.
      if ((wp == '\r' && !ControleQuer(controle, VK_RETURN)) || (wp == 0x1B && !ControleQuer(controle, VK_ESCAPE))) {
        return 0;
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(controle, ProcControle, kIdSubclasse);
      break;
    default:
      break;
  }
  return DefSubclassProc(controle, msg, wp, lp);
}

bool PodeTerFoco(HWND janela, HWND controle) {
  return controle && IsChild(janela, controle) && IsWindowVisible(controle) && IsWindowEnabled(controle);
}

void RestauraFoco(HWND janela) {
  HWND foco = static_cast<HWND>(GetPropA(janela, kPropFoco));
  if (!PodeTerFoco(janela, foco)) foco = GetNextDlgTabItem(janela, nullptr, FALSE);
  if (PodeTerFoco(janela, foco)) SetFocus(foco);
}

}  // namespace

UINT MsgTeclaAntes() {
  static const UINT msg = RegisterWindowMessageA("VarnelQuimbar.TeclaAntes");
  return msg;
}

void Despacha(MSG& msg) {
  if (msg.hwnd && msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
    // Only this thread's own visible windows: a key for a hidden window, or for
    // another thread's, is left as it came.
    HWND raiz = GetAncestor(msg.hwnd, GA_ROOT);
    if (raiz && GetWindowThreadProcessId(raiz, nullptr) == GetCurrentThreadId() && IsWindowVisible(raiz) &&
        IsDialogMessageA(raiz, &msg)) {
      return;
    }
  }
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

void PreparaControles(HWND janela) {
  EnumChildWindows(
      janela,
      [](HWND filho, LPARAM) -> BOOL {
        SetWindowSubclass(filho, ProcControle, kIdSubclasse, 0);
        return TRUE;
      },
      0);
}

HWND BotaoPadrao(HWND janela) {
  HWND achado = nullptr;
  EnumChildWindows(
      janela,
      [](HWND filho, LPARAM lp) -> BOOL {
        if (!IsWindowVisible(filho) || !DaClasse(filho, "Button") || TipoDeBotao(filho) != BS_DEFPUSHBUTTON) {
          return TRUE;
        }
        *reinterpret_cast<HWND*>(lp) = filho;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&achado));
  return achado;
}

std::optional<LRESULT> Trata(HWND janela, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case DM_GETDEFID:
      if (HWND botao = BotaoPadrao(janela)) return MAKELRESULT(GetDlgCtrlID(botao), DC_HASDEFID);
      return 0;
    case WM_GETDLGCODE: {
      const auto* m = reinterpret_cast<const MSG*>(lp);
      if (m && m->message == WM_KEYDOWN && EnterOuEsc(m->wParam)) return DLGC_WANTMESSAGE;
      return std::nullopt;
    }
    case WM_KEYDOWN:
      if (!EnterOuEsc(wp)) return std::nullopt;
      Tecla(janela, wp);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND foco = GetFocus();
        if (foco && IsChild(janela, foco)) SetPropA(janela, kPropFoco, foco);
      }
      return std::nullopt;
    case WM_NEXTDLGCTL: {
      // IsDialogMessage sends it for the arrows; only dialogs' own procedure knows
      // it otherwise. lParam set: wParam is the control; else wParam set means
      // the previous tab stop.
      HWND alvo = LOWORD(lp) ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(janela, GetFocus(), wp != 0);
      if (PodeTerFoco(janela, alvo)) SetFocus(alvo);
      return 0;
    }
    case WM_SETFOCUS:
      // The window itself got the focus (its activation does that): hand it on to
      // the control that had it, or the first tab stop.
      RestauraFoco(janela);
      return 0;
    case WM_DESTROY:
      RemovePropA(janela, kPropFoco);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

namespace {

LRESULT CALLBACK TeclaCaixa(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR dados) {
  auto* aoEnter = reinterpret_cast<std::function<void()>*>(dados);
  switch (msg) {
    case WM_GETDLGCODE: {
      const LRESULT codigo = DefSubclassProc(hwnd, msg, wp, lp);
      const auto* m = reinterpret_cast<const MSG*>(lp);
      return m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN ? codigo | DLGC_WANTMESSAGE : codigo;
    }
    case WM_KEYDOWN:
      if (wp != VK_RETURN) break;
      (*aoEnter)();
      return 0;
    case WM_CHAR:
      if (wp == '\r') return 0;
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, TeclaCaixa, 0);
      delete aoEnter;
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace

void EnterNaCaixa(HWND caixa, std::function<void()> aoEnter) {
  auto* acao = new std::function<void()>(std::move(aoEnter));
  if (!SetWindowSubclass(caixa, TeclaCaixa, 0, reinterpret_cast<DWORD_PTR>(acao))) delete acao;
}

}  // namespace vq::win32::teclado
