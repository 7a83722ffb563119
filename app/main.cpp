// Program entry: wires the real Windows services to the core and runs the loop.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "app/resource.h"
#include "engine/Module1.h"
#include "engine/definicoes.h"
#include "engine/frmPopup_win32.h"
#include "panel/FrmMW_win32.h"
#include "platform/win32/names.h"
#include "platform/win32/win32_servicos.h"

namespace {

LRESULT CALLBACK AppWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(1);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

// The folder of the running executable, without a trailing backslash.
std::string PastaDoExecutavel() {
  char caminho[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameA(nullptr, caminho, MAX_PATH);
  std::string pasta(caminho, n < MAX_PATH ? n : 0);
  const auto barra = pasta.find_last_of('\\');
  return barra == std::string::npos ? std::string() : pasta.substr(0, barra);
}

// Test seam, not a user feature: until the settings window sets the switches,
// the end-to-end tests choose them through VQ_TEST_SWITCHES (a comma-separated
// list of switch names below) and the redirect address through
// VQ_TEST_REDIRECT. Without those variables every switch stays off.
void AplicaChavesDeTeste(vq::Module1& m, vq::platform::IEnvironment& ambiente) {
  if (const auto chaves = ambiente.Variable("VQ_TEST_SWITCHES")) {
    const struct {
      std::string_view nome;
      bool vq::Module1::*chave;
    } kChaves[] = {
        {"adulto", &vq::Module1::BloqueiaAdulto},
        {"batepapo", &vq::Module1::BloqueiaBatePapo},
        {"redessociais", &vq::Module1::BloqueiaRedesSociais},
        {"messenger", &vq::Module1::BloqueiaMessenger},
        {"download", &vq::Module1::BloqueiaDownload},
        {"painel", &vq::Module1::BloqueiaPainel},
        {"regedit", &vq::Module1::BloqueiaRegedit},
        {"gerenciador", &vq::Module1::BloqueiaGerenciador},
        {"aplicativos", &vq::Module1::AplicativosAtivo},
        {"som", &vq::Module1::SinalSonoro},
        {"aviso", &vq::Module1::ExibeAviso},
        {"liberacao", &vq::Module1::UsaListaLiberacao},
        {"bloqueio", &vq::Module1::UsaListaBloqueio},
    };
    std::string_view resto = *chaves;
    while (!resto.empty()) {
      const auto virgula = resto.find(',');
      const std::string_view nome = resto.substr(0, virgula);
      for (const auto& c : kChaves) {
        if (c.nome == nome) m.*c.chave = true;
      }
      resto = virgula == std::string_view::npos ? std::string_view() : resto.substr(virgula + 1);
    }
  }
  if (const auto pagina = ambiente.Variable("VQ_TEST_REDIRECT")) m.PaginaRedirecionamento = *pagina;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = AppWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP));
  wc.lpszClassName = vq::names::kAppWindowClass;
  if (!RegisterClassExA(&wc)) return 1;

  // The hidden application window: other copies find the running one by its title.
  HWND app = CreateWindowExA(WS_EX_TOOLWINDOW, vq::names::kAppWindowClass, vq::names::kAppTitle, WS_POPUP, 0, 0, 0, 0,
                             nullptr, nullptr, instance, nullptr);
  if (!app) return 1;

  vq::win32::ServicosWin32 sistema;
  vq::Module1 m(sistema.servicos());
  m.PastaAplicativo = PastaDoExecutavel();
  AplicaChavesDeTeste(m, sistema.environment);
  const auto popups = vq::win32::CriaPopupsWin32();
  m.popups = popups.get();

  vq::win32::FrmMW frmMW(m);
  if (!frmMW.Cria(instance)) return 1;
  m.frmMW = &frmMW;
  vq::CarregaDefinicoes(m);
  frmMW.HabilitaTimer1(true);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  m.frmMW = nullptr;
  m.popups = nullptr;
  return 1;
}
