// Program entry: wires the real Windows services to the core and runs the loop.
#include <windows.h>

#include <string>

#include "engine/Module1.h"
#include "engine/frmPopup_win32.h"
#include "panel/Carregamentos.h"
#include "panel/FrmMW_win32.h"
#include "panel/Processo_win32.h"
#include "platform/win32/teclado.h"
#include "app/win32_servicos.h"

namespace {

// The program's folder (without a trailing backslash) and its file name without
// the extension, from the executable's path.
void LocalDoExecutavel(vq::Module1& m, const std::string& executavel) {
  const auto barra = executavel.find_last_of('\\');
  if (barra == std::string::npos) return;
  m.PastaAplicativo = executavel.substr(0, barra);
  std::string nome = executavel.substr(barra + 1);
  const auto ponto = nome.find_last_of('.');
  if (ponto != std::string::npos) nome.resize(ponto);
  if (!nome.empty()) m.NomeExecutavel = nome;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  vq::win32::ServicosWin32 sistema;
  vq::Module1 m(sistema.servicos());
  vq::win32::Win32Processo processo;
  LocalDoExecutavel(m, processo.Executavel());
  const auto popups = vq::win32::CriaPopupsWin32();
  m.popups = popups.get();

  vq::CarregamentosMotor carga(m);
  vq::win32::FrmMW frmMW(m, carga, processo);
  if (!frmMW.Cria(instance)) return vq::kCodigoSaida;
  m.frmMW = &frmMW;
  frmMW.Form_Load();

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    vq::win32::teclado::Despacha(msg);
  }
  // A quit posted to the program (the uninstaller's start asks for it) ends it
  // without the exit steps; the icon must not stay behind in the tray.
  frmMW.RemoveIconeTray();
  m.frmMW = nullptr;
  m.popups = nullptr;
  return vq::kCodigoSaida;
}
