/*
 * Looks up per-monitor DPI functions at run time and falls back to the screen DPI from
 * GetDeviceCaps, or 96, where they are missing. Sizes are scaled with MulDiv, and text is measured
 * on a screen DC with the control's font selected. Placement converts to platform::Retangulo for
 * CentradoNaArea and DentroDaArea and back.
 */
#include "platform/win32/dpi.h"

#include <string>

#include "platform/win32/scoped.h"

namespace vq::win32::dpi {
namespace {

// Functions that older systems lack, looked up once.
using GetDpiForWindowF = UINT(WINAPI*)(HWND);
using GetDpiForMonitorF = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using GetSystemMetricsForDpiF = int(WINAPI*)(int, UINT);

// A module already loaded is reused; otherwise it is loaded and not freed, so a found pointer
// stays usable. The result is null when the DLL or the export is missing.
template <class F>
F Funcao(const char* dll, const char* nome) {
  HMODULE modulo = GetModuleHandleA(dll);
  if (!modulo) modulo = LoadLibraryA(dll);
  return modulo ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(modulo, nome))) : nullptr;
}

// A failed DC or a non-positive answer falls back to 96.
int DaTela() {
  ScopedGetDC dc(nullptr);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : 96;
}

// Without GetSystemMetricsForDpi, the metric comes at the screen DPI and is rescaled: 16 pixels on
// a 96 dpi screen give 24 at 144.
int MetricaParaDpi(int indice, int dpi) {
  static const auto f = Funcao<GetSystemMetricsForDpiF>("user32.dll", "GetSystemMetricsForDpi");
  if (f) return f(indice, static_cast<UINT>(dpi));
  return MulDiv(GetSystemMetrics(indice), dpi, DaTela());
}

// Drops each & that has a character after it and keeps that character: "S&im" gives "Sim", "&&"
// gives "&", and a final lone & stays.
std::string SemPrefixo(std::string_view texto) {
  std::string visivel;
  visivel.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '&' && i + 1 < texto.size()) ++i;
    visivel += texto[i];
  }
  return visivel;
}

}  // namespace

int DaJanela(HWND janela) {
  static const auto f = Funcao<GetDpiForWindowF>("user32.dll", "GetDpiForWindow");
  // A zero from GetDpiForWindow also falls back to the screen DPI.
  const int dpi = f && janela ? static_cast<int>(f(janela)) : 0;
  return dpi > 0 ? dpi : DaTela();
}

int DoMonitor(HMONITOR monitor) {
  static const auto f = Funcao<GetDpiForMonitorF>("shcore.dll", "GetDpiForMonitor");
  UINT x = 0, y = 0;
  // MDT_EFFECTIVE_DPI
  if (f && monitor && SUCCEEDED(f(monitor, 0, &x, &y)) && y > 0) return static_cast<int>(y);
  return DaTela();
}

HMONITOR MonitorParaJanela(HWND dono) {
  if (dono && IsWindowVisible(dono)) return MonitorFromWindow(dono, MONITOR_DEFAULTTONEAREST);
  // If GetCursorPos fails, the point stays at 0,0; a point on no monitor gives the primary one.
  POINT p{};
  GetCursorPos(&p);
  return MonitorFromPoint(p, MONITOR_DEFAULTTOPRIMARY);
}

SIZE MedeTexto(HFONT fonte, std::string_view texto, bool prefixo) {
  const std::string visivel = prefixo ? SemPrefixo(texto) : std::string(texto);
  ScopedGetDC dc(nullptr);
  SIZE tamanho{};
  // With no screen DC the size is zero, so LarguraDeTexto gives just its extra pixel.
  if (!dc) return tamanho;
  ScopedSelectObject f(dc, fonte);
  GetTextExtentPoint32A(dc, visivel.data(), static_cast<int>(visivel.size()), &tamanho);
  return tamanho;
}

int LarguraDeTexto(HFONT fonte, std::string_view texto, bool prefixo) {
  // One pixel more: a static control clips an italic or ClearType overhang.
  return MedeTexto(fonte, texto, prefixo).cx + 1;
}

int LarguraDeMarcacao(HFONT fonte, std::string_view texto, int dpi) {
  // The box as wide as the system draws it, the gap the button leaves after
  // it, the text, and room for the focus rectangle around the text.
  return MetricaParaDpi(SM_CXMENUCHECK, dpi) + Escala(4, dpi) + MedeTexto(fonte, texto, true).cx + Escala(4, dpi);
}

RECT AreaDeTrabalho(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (monitor && GetMonitorInfoA(monitor, &info)) return info.rcWork;
  // For a null or unknown monitor, the primary monitor's work area is used.
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

RECT AreaDeTrabalhoDaJanela(HWND janela) { return AreaDeTrabalho(MonitorFromWindow(janela, MONITOR_DEFAULTTONEAREST)); }

RECT CentradoNaAreaDeTrabalho(SIZE tamanho, HMONITOR monitor) {
  return Rect(platform::CentradoNaArea(tamanho.cx, tamanho.cy, Retangulo(AreaDeTrabalho(monitor))));
}

bool OutroDpiAoCriar(HWND janela, int previsto, int& real, RECT& novo) {
  // real is set even when false comes back. The top-left corner stays, and width and height scale
  // by real/previsto: 400 x 300 laid out for 96 on a 144 dpi monitor becomes 600 x 450.
  real = DaJanela(janela);
  if (real == previsto || previsto <= 0 || !GetWindowRect(janela, &novo)) return false;
  novo.right = novo.left + MulDiv(novo.right - novo.left, real, previsto);
  novo.bottom = novo.top + MulDiv(novo.bottom - novo.top, real, previsto);
  return true;
}

void MantemNaAreaDeTrabalho(HWND janela) {
  RECT atual{};
  if (!GetWindowRect(janela, &atual)) return;
  const RECT novo = Rect(platform::DentroDaArea(Retangulo(atual), Retangulo(AreaDeTrabalhoDaJanela(janela))));
  // Already inside: no SetWindowPos, so no move or size messages are sent.
  if (EqualRect(&novo, &atual)) return;
  SetWindowPos(janela, nullptr, novo.left, novo.top, novo.right - novo.left, novo.bottom - novo.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

platform::Retangulo Retangulo(const RECT& r) {
  return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)};
}

RECT Rect(const platform::Retangulo& r) { return {r.esquerda, r.topo, r.direita, r.base}; }

}  // namespace vq::win32::dpi
