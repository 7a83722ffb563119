// The main window's tray menu, its pause roads and the about box: what the menu
// (panel/tray) and the pause (panel/pausa) need of the window.
#include "panel/FrmMW_win32.h"

#include "panel/resource.h"
#include "panel/dialogs/FrmSobre_win32.h"
#include "panel/pausa/FrmPause_win32.h"

namespace vq::win32 {

void FrmMW::MostraMenuBandeja(bool) {
  if (!frmMenu_) frmMenu_ = std::make_unique<FrmMenu>();
  // The update window's item is greyed exactly while "    Atualizar" is.
  const bool atualizacao = command17_ && IsWindowEnabled(command17_);
  // The scan goes on while the menu is open; its yields leave the user's keys and
  // clicks to the menu.
  m_.sys.pump.DeixaEntradaAoMenu(true);
  const ItemMenu escolha = frmMenu_->Mostra(LinhasMenu(Visivel(), pausa_.MnPlayVisivel(), atualizacao));
  m_.sys.pump.DeixaEntradaAoMenu(false);
  menuBandeja_.Escolhe(escolha);
}

void FrmMW::IconePausado(bool pausado) {
  picTray_ = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(pausado ? IDI_PAUSED : IDI_APP),
                                           IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                           LR_SHARED));
}


void FrmMW::MostraFrmPause() { win32::MostraFrmPause(m_, pausa_, *this, hwnd_); }

void FrmMW::MostraSobre() { MostraFrmSobre(m_, hwnd_); }

}  // namespace vq::win32
