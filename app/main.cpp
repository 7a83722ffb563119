// Program entry: wires the real Windows services to the core and runs the loop.
#include <windows.h>

#include <string>
#include <string_view>

#include "engine/Module1.h"
#include "engine/frmPopup_win32.h"
#include "panel/Carregamentos.h"
#include "panel/FrmMW_win32.h"
#include "panel/Processo_win32.h"
#include "platform/win32/teclado.h"
#include "platform/win32/win32_servicos.h"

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

// Test seam, not a user feature: until the settings window can be driven, the
// end-to-end tests choose the switches through VQ_TEST_SWITCHES (a comma-separated
// list of switch names below: those are on, the others off) and the redirect
// address through VQ_TEST_REDIRECT, applied over what the start-up loaded.
// Without those variables the settings stay as loaded.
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
    for (const auto& c : kChaves) m.*c.chave = false;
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
  AplicaChavesDeTeste(m, sistema.environment);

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
