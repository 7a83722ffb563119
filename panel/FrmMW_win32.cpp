#include "panel/FrmMW_win32.h"

#include "engine/scan.h"
#include "platform/win32/names.h"

namespace vq::win32 {

namespace {

// 10575 x 6750 twips at 15 twips per pixel.
constexpr int kLargura = 705;
constexpr int kAltura = 450;

}  // namespace

FrmMW::~FrmMW() {
  if (hwnd_) DestroyWindow(hwnd_);
}

bool FrmMW::Cria(HINSTANCE instance) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ProcEstatico;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = names::kMainWindowClass;
  if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  // Borderless and out of the task list; the caption stays empty until the
  // window is first activated.
  hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW, names::kMainWindowClass, "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, kLargura,
                          kAltura, nullptr, nullptr, instance, this);
  if (!hwnd_) return false;
  Form_Load();
  return true;
}

void FrmMW::Form_Load() {
  // The pages that show these lists come with the configuration window; until
  // then they sit side by side, the histories above the keyword lists.
  const int meio = kLargura / 2, alto = (kAltura - 60) / 2 + 40;
  listLogBloqueados_.Cria(hwnd_, names::kIdListLogBloqueados, true, RECT{20, 40, meio - 10, alto - 10});
  listLogVisitados_.Cria(hwnd_, names::kIdListLogVisitados, true, RECT{meio + 10, 40, kLargura - 20, alto - 10});
  list1_.Cria(hwnd_, names::kIdList1, false, RECT{20, alto + 10, meio - 10, kAltura - 20});
  list3_.Cria(hwnd_, names::kIdList3, false, RECT{meio + 10, alto + 10, kLargura - 20, kAltura - 20});
  LimpaJanelasVistas(m_);
}

void FrmMW::DefineIntervaloTimer1(int ms) {
  intervaloTimer1_ = ms > 0 ? static_cast<UINT>(ms) : USER_TIMER_MINIMUM;
  // A new interval restarts a running timer, so it counts from now.
  if (timer1Ligado_) SetTimer(hwnd_, kIdTimer1, intervaloTimer1_, nullptr);
}

void FrmMW::HabilitaTimer1(bool ligado) {
  if (ligado == timer1Ligado_) return;
  timer1Ligado_ = ligado;
  if (ligado) {
    SetTimer(hwnd_, kIdTimer1, intervaloTimer1_, nullptr);
  } else {
    KillTimer(hwnd_, kIdTimer1);
  }
}

std::string FrmMW::SalvaExcecoes() {
  // The keyword panel brings the saving of the lists; until then nothing is
  // written, and the caller is told so rather than led to think it was.
  return "Não foi possível gravar as informações no arquivo de configuração do Varnel Quimbar";
}

bool FrmMW::ExisteItem(const std::string& texto, IListBox& lista) {
  for (int i = 0; i < lista.ListCount(); ++i) {
    if (lista.List(i) == texto) return true;
  }
  return false;
}

ListBoxWin32* FrmMW::ListaDoControle(UINT id) {
  if (id == names::kIdListLogBloqueados) return &listLogBloqueados_;
  if (id == names::kIdListLogVisitados) return &listLogVisitados_;
  return nullptr;
}

LRESULT CALLBACK FrmMW::ProcEstatico(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<FrmMW*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<FrmMW*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
  return self->Proc(msg, wp, lp);
}

LRESULT FrmMW::Proc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_TIMER:
      if (wp == kIdTimer1) {
        Timer1_Timer(m_);
        return 0;
      }
      break;
    case WM_MEASUREITEM:
      if (auto* l = ListaDoControle(static_cast<UINT>(wp))) {
        l->MedeItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
        return TRUE;
      }
      break;
    case WM_DRAWITEM:
      if (auto* l = ListaDoControle(static_cast<UINT>(wp))) {
        l->DesenhaItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
        return TRUE;
      }
      break;
    case WM_CLOSE:
      // The window is never closed while the program runs.
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd_, msg, wp, lp);
}

}  // namespace vq::win32
