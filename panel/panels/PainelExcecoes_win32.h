#pragma once
// The keyword panel's window: the overlay PicExcecoes with its two tabs, the
// list switches, entry boxes, lists and buttons, bound to the panel's model
// (PainelExcecoes) and to the list switches of the settings.
#include <windows.h>

#include <functional>
#include <vector>

#include "panel/LinkAjuda_win32.h"
#include "panel/ListBox_win32.h"
#include "panel/panels/PainelExcecoes.h"
#include "panel/panels/PainelSobreposto_win32.h"

namespace vq::win32 {

// Control ids (the end-to-end tests find the controls by them; the lists keep
// the engine's ids names::kIdList1 and kIdList3).
inline constexpr int kIdPicExcecoes = 1400;
inline constexpr int kIdLabelEx0 = 1400;  // labelEx(i) is kIdLabelEx0 + i, i 1 or 2
inline constexpr int kIdCheckLB = 1411;
inline constexpr int kIdText8 = 1412;
inline constexpr int kIdCommand2 = 1413;
inline constexpr int kIdCommand1 = 1414;
inline constexpr int kIdCheckBL = 1421;
inline constexpr int kIdText7 = 1422;
inline constexpr int kIdCommand4 = 1423;
inline constexpr int kIdCommand3 = 1424;
inline constexpr int kIdCommand15 = 1431;
inline constexpr int kIdCommand18 = 1432;
inline constexpr int kIdLblAjudaExcecoes = 1433;

class JanelaExcecoes : private PainelSobreposto::Eventos, private IJanelaExcecoes {
 public:
  JanelaExcecoes(Module1& m, Configuracoes& config, ListBoxWin32& list1, ListBoxWin32& list3, DonoPainel& dono)
      : m_(m), config_(config), list1_(list1), list3_(list3), dono_(dono), painel_(m, config, list1, list3, *this) {}

  bool Cria(int dpi);
  // The main window's new size or DPI.
  void Dispoe(int dpi);
  PainelExcecoes& Modelo() { return painel_; }
  HWND hWnd() const { return janela_.hWnd(); }

  // The release list's controls are enabled exactly while its switch is on; the
  // block list's the same.
  void HabilitaLiberacao(bool habilitada);
  void HabilitaBloqueio(bool habilitada);

  // Runs when the panel is shown or hidden.
  std::function<void(bool)> VisibilidadeMudou;

 private:
  // PainelSobreposto::Eventos
  void Comando(int id, int notificacao) override;
  void Fechar() override { painel_.Command15_Click(); }
  bool DesenhaItem(const DRAWITEMSTRUCT& item) override;
  // IJanelaExcecoes
  void Mensagem(const std::string& texto) override { dono_.Mensagem(texto); }
  bool Pergunta(const std::string& texto) override { return dono_.Pergunta(texto); }
  void Foco(Controle controle) override;
  void SelecionaTudo(Controle caixa) override;
  void Command14_Click() override { dono_.Command14_Click(); }

  HWND Caixa(Controle c) const;
  void CriaAba(int indice);
  // Every control in its place, at the panel's DPI.
  void Coloca();
  void MostraAba(int indice);
  void LigaCaixa(CaixaMarcacao& caixa, HWND controle);
  static std::string Texto(HWND controle);

  Module1& m_;
  Configuracoes& config_;
  ListBoxWin32& list1_;
  ListBoxWin32& list3_;
  DonoPainel& dono_;
  PainelExcecoes painel_;
  PainelSobreposto janela_;
  LinkAjuda lblAjuda_;
  HWND labelEx_[3] = {};
  // Each tab's controls (PicEx(1), PicEx(2)), from top to bottom: the switch, the
  // two texts, the entry box, "Adicionar", the list, the remove button.
  std::vector<HWND> picEx_[3];
  HWND text8_ = nullptr, text7_ = nullptr, command1_ = nullptr, command2_ = nullptr, command3_ = nullptr,
       command4_ = nullptr, command15_ = nullptr, command18_ = nullptr;
};

}  // namespace vq::win32
