#pragma once
// The application list dialog "VN - Bloqueio de Aplicativos" as a window: modal
// over the main window from inside it, alone and modeless from the tray while the
// main window stays hidden. Its rules are DialogoAplicativos's.
#include <windows.h>

#include <functional>
#include <memory>

#include "engine/Module1.h"

namespace vq::win32 {

// Control ids (the end-to-end tests find the controls by them).
inline constexpr int kIdAplCheck1 = 201;
inline constexpr int kIdAplText1 = 202;
inline constexpr int kIdAplCommand1 = 203;
inline constexpr int kIdAplList1 = 204;
inline constexpr int kIdAplCommand2 = 205;
inline constexpr int kIdAplCmdOk = IDOK;
inline constexpr int kIdAplAjuda = 206;

class FrmAPlicativos {
 public:
  // aoFechar runs when the dialog has closed, on either road.
  FrmAPlicativos(Module1& m, std::function<void()> aoFechar);
  ~FrmAPlicativos();
  FrmAPlicativos(const FrmAPlicativos&) = delete;
  FrmAPlicativos& operator=(const FrmAPlicativos&) = delete;

  // Modal over `dono`; returns when the dialog has closed.
  void MostraModal(HWND dono);
  // Shows the dialog and returns at once; false when it could not be made.
  bool MostraSemModal(HWND dono);
  // The window still stands.
  bool Aberta() const;

 private:
  class Janela;
  std::unique_ptr<Janela> janela_;
};

}  // namespace vq::win32
