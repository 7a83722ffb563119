#pragma once
// The update window "VN - Update": borderless, in the program's look, dragged by
// its body, with the status lines, progress bars and pictures of the pass that
// AtualizacaoManual runs. Each showing is a new FrmUpdate.
//
// The pass starts from a message posted at the first activation, outside any scan
// tick; it waits and downloads while the message loop runs. The object must live
// until Ocupada() is false even after its window has gone.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Module1.h"
#include "platform/win32/janela.h"
#include "platform/win32/scoped.h"
#include "update/Instalador_win32.h"
#include "update/Principal.h"
#include "update/ProgressBarXP_win32.h"
#include "update/janela/AtualizacaoManual.h"

namespace vq::win32 {

inline constexpr char kClasseFrmUpdate[] = "VarnelQuimbarUpdate";
// Control ids (the end-to-end tests read the window through them).
inline constexpr int kIdLabel1 = 2001;
inline constexpr int kIdLabel2 = 2002;
inline constexpr int kIdLabel3 = 2003;
inline constexpr int kIdLabel4 = 2004;
inline constexpr int kIdPB1 = 2011;
inline constexpr int kIdPB2 = 2012;
inline constexpr int kIdCmdOk = IDOK;
inline constexpr int kIdCmdCancelar = IDCANCEL;

class FrmUpdate : private JanelaObjeto, private IJanelaUpdate {
 public:
  FrmUpdate(Module1& m, IPrincipalUpdate& principal);
  ~FrmUpdate();

  // Modal: owned by `dono`, which is disabled until the window has gone, and
  // returns then. Modeless: returns once the window is shown.
  void Mostra(HWND dono, bool modal);
  HWND hWnd() const { return hwnd_; }
  // The pass is running (the object must not go yet).
  bool Ocupada() const { return ocupada_; }
  // The program ends now: the pass's installer, unless it was started, goes.
  void RemoveInstaladorAoEncerrar() { modelo_.RemoveInstaladorAoEncerrar(); }

 private:
  struct Colocacao {
    HWND controle;
    int x, y, w, h;  // pixels at 96 dpi
  };

  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) override;
  bool Cria(HWND dono);
  void CriaControles();
  void CriaFontes();
  void ColocaControles();
  void MudaDpi(int dpi, const RECT& sugerido);
  int S(int px) const { return MulDiv(px, dpi_, 96); }
  // Twips of the layout to pixels at this DPI.
  int T(int twips) const { return S(twips / 15); }
  void OnPaint();
  void DesenhaAtividade(HDC dc, const RECT& r, int quadro) const;
  void DesenhaFim(HDC dc, const RECT& r) const;
  RECT Cabecalho() const;
  RECT RetImage2() const;
  RECT RetImage3() const;
  RECT RetImage4() const;
  // Handlers, outside any scan tick while the window still exists.
  void ForaDoTick(void (AtualizacaoManual::*handler)());
  void Form_Activate();
  void Form_MouseDown();

  // IJanelaUpdate
  void Mostra(const ControlesUpdate& c) override;
  // A bar that could not be made shows nothing; its download runs all the same.
  IValorProgresso& PB1() override { return pb1_ ? static_cast<IValorProgresso&>(**pb1_) : semBarra_; }
  IValorProgresso& PB2() override { return pb2_ ? static_cast<IValorProgresso&>(**pb2_) : semBarra_; }
  bool Pergunta(const std::string& texto) override;
  void Fecha() override;

  Module1& m_;
  InstaladorWin32 instalador_;
  AtualizacaoManual modelo_;
  std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
  int dpi_ = 96;
  GdiObject<HFONT> fonte_, negrito_, fonteTitulo_;
  GdiObject<HBRUSH> pincelFundo_, pincelFaixa_;
  HWND label1_ = nullptr, label2_ = nullptr, label3_ = nullptr, label4_ = nullptr;
  HWND cmdOk_ = nullptr, cmdCancelar_ = nullptr;
  std::unique_ptr<ProgressBarXPJanela> pb1_, pb2_;
  SemProgresso semBarra_;
  std::vector<Colocacao> colocacoes_;
  ControlesUpdate mostrado_;
  bool timer1_ = false;
  bool ativada_ = false;
  bool ocupada_ = false;
};

}  // namespace vq::win32
