/*
 * Thin wrappers over Windows calls behind the engine's plain declarations. They cover dragging a
 * window through a simulated caption click, leaving the 9x task list, opening help topics and
 * formatting the system version. GetVersion's low word supplies the major and minor numbers for
 * both the 9x test and the version text.
 */
#include "engine/utilitarios_win32.h"

#include <windows.h>
#include <htmlhelp.h>

#include "engine/utilitarios.h"

namespace vq {
namespace {

struct VersaoSistema {
  unsigned maior, menor;
};

VersaoSistema LeVersao() {
  const DWORD v = GetVersion();
  // The low byte is the major version and the high byte the minor: 6 and 1 on Windows 7.
  return {LOBYTE(LOWORD(v)), HIBYTE(LOWORD(v))};
}

std::string SeparadorDecimal() {
  char buffer[8] = {};
  // A result of 0 (failure) or 1 (only the terminating zero) means no separator text, so "." is
  // used.
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, sizeof buffer) <= 1) return ".";
  return buffer;
}

}  // namespace

void ArrastaForm(platform::Hwnd form) {
  // The mouse capture is released first, so Windows can take over the drag as it would from the
  // caption.
  ReleaseCapture();
  SendMessageA(reinterpret_cast<HWND>(form), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void ArrastaFormForaDoTick(Module1& m, platform::Hwnd form) {
  m.ForaDoTick([form] {
    // With swapped mouse buttons the primary button is the physical right one. Bit 0x8000 means it
    // is down now.
    const int botao = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    if (GetAsyncKeyState(botao) & 0x8000) ArrastaForm(form);
  });
}

void OcultaProcesso() {
  // Windows 95, 98, Me and NT 4 report a major version below 5. Only 9x has the
  // function, so it is looked up at run time rather than imported.
  if (LeVersao().maior >= 5) return;
  using RegisterServiceProcessFn = DWORD(WINAPI*)(DWORD, DWORD);
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (!kernel) return;
  const auto registra =
      reinterpret_cast<RegisterServiceProcessFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "RegisterServiceProcess")));
  if (registra) registra(GetCurrentProcessId(), 1);
}

void AbreAjuda(const std::string& arquivo, const std::string& topico) {
  HtmlHelpA(nullptr, arquivo.c_str(), HH_DISPLAY_TOPIC, reinterpret_cast<DWORD_PTR>(topico.c_str()));
}

std::string VersaoWindows() {
  const auto v = LeVersao();
  return TextoVersaoWindows(v.maior, v.menor, SeparadorDecimal());
}

}  // namespace vq
