#include "panel/tray/modTray_win32.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

namespace vq::win32 {
namespace {

NOTIFYICONDATAA DadosIconeTray{};
// Whether the program wants its icon in the tray now: added and not removed since,
// whether or not the shell took it (at log-on the taskbar may not exist yet).
bool IconeNaBandeja = false;

constexpr UINT kIdIcone = 1;
constexpr UINT kFlagsIcone = NIF_MESSAGE | NIF_ICON | NIF_TIP;
constexpr UINT kFlagsBalao = NIF_MESSAGE | NIF_ICON | NIF_INFO;

// A text cut to the field, always NUL-terminated.
template <std::size_t N>
void Copia(char (&campo)[N], std::string_view texto) {
  const std::size_t n = std::min(texto.size(), N - 1);
  std::memcpy(campo, texto.data(), n);
  std::memset(campo + n, 0, N - n);
}

void Dono(const DonoIconeTray& dono) {
  // The record's size as this build lays it out: the fixed size of the 32-bit
  // layout would be wrong in a 64-bit program.
  DadosIconeTray.cbSize = sizeof DadosIconeTray;
  DadosIconeTray.hWnd = dono.janela;
  DadosIconeTray.uID = kIdIcone;
  DadosIconeTray.uCallbackMessage = kMsgTrayCallback;
  DadosIconeTray.hIcon = dono.icone;
}

void Balao(const DonoIconeTray& dono, std::string_view texto, std::string_view titulo, DWORD icone) {
  Dono(dono);
  DadosIconeTray.uFlags = kFlagsBalao;
  DadosIconeTray.dwState = 0;
  DadosIconeTray.dwStateMask = 0;
  Copia(DadosIconeTray.szInfo, texto);
  Copia(DadosIconeTray.szInfoTitle, titulo);
  DadosIconeTray.dwInfoFlags = icone;
  Shell_NotifyIconA(NIM_MODIFY, &DadosIconeTray);
}

}  // namespace

void AdicionaIconeTray(const DonoIconeTray& dono, std::string_view dica) {
  Dono(dono);
  DadosIconeTray.uFlags = kFlagsIcone;
  Copia(DadosIconeTray.szTip, dica);
  IconeNaBandeja = true;
  Shell_NotifyIconA(NIM_ADD, &DadosIconeTray);
}

void ReadicionaIconeTray() {
  if (!IconeNaBandeja) return;
  // The record holds the owner, the icon and the tip of the last call: the icon
  // comes back as it was last shown (the paused one while paused).
  DadosIconeTray.uFlags = kFlagsIcone;
  Shell_NotifyIconA(NIM_ADD, &DadosIconeTray);
}

void AtualizaIconeTray(const DonoIconeTray& dono, std::string_view dica) {
  Dono(dono);
  DadosIconeTray.uFlags = kFlagsIcone;
  Copia(DadosIconeTray.szTip, dica);
  Shell_NotifyIconA(NIM_MODIFY, &DadosIconeTray);
}

void MostraBalao(const DonoIconeTray& dono, std::string_view texto, std::string_view titulo) {
  LimpaBalao(dono);
  Balao(dono, texto, titulo, NIIF_INFO);
}

void LimpaBalao(const DonoIconeTray& dono) { Balao(dono, "", "", NIIF_NONE); }

void RemoveIconeTray() {
  // Never added in this process: the empty record removes nothing.
  if (DadosIconeTray.cbSize == 0) return;
  IconeNaBandeja = false;
  Shell_NotifyIconA(NIM_DELETE, &DadosIconeTray);
}

}  // namespace vq::win32
