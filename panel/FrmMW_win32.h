#pragma once
// The main window FrmMW, the program's start-up object: it owns the hidden
// application window, the scan timer, the list boxes that the engine writes (the
// blocked and visited histories, the keyword lists), the tray icon and the pages
// of the configuration. Creating it and running Form_Load starts the program; its
// exit steps end the process.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Module1.h"
#include "panel/CicloVida.h"
#include "panel/FrmMWVisual_win32.h"
#include "panel/JanelaAplicacao_win32.h"
#include "panel/ListBox_win32.h"
#include "panel/PaginasConfig_win32.h"
#include "panel/modTray_win32.h"

namespace vq::win32 {

// Control ids of the main window.
inline constexpr int kIdCommand16 = 1016;  // "Remover o Varnel"

class FrmMW : public IFrmMW, public IJanelaPrincipal, private JanelaAplicacao::Destino {
 public:
  FrmMW(Module1& m, ICarregamentos& carga, IProcesso& processo);
  ~FrmMW() override;
  FrmMW(const FrmMW&) = delete;
  FrmMW& operator=(const FrmMW&) = delete;

  // Creation: the application window and the hidden main window with its
  // controls; the scan timer starts off.
  bool Cria(HINSTANCE instance);
  // The start-up sequence.
  void Form_Load();
  // Test seam: runs right after the settings load at start-up (the end-to-end
  // tests put their own switches over the loaded ones).
  void DefineAposConfig(std::function<void()> f) { aposConfig_ = std::move(f); }

  // The engine's view.
  platform::Hwnd hWnd() const override { return reinterpret_cast<platform::Hwnd>(hwnd_); }
  IListBox& ListLogBloqueados() override { return listLogBloqueados_; }
  IListBox& ListLogVisitados() override { return listLogVisitados_; }
  IListBox& List1() override { return list1_; }
  IListBox& List3() override { return list3_; }
  void DefineIntervaloTimer1(int ms) override;
  void HabilitaTimer1(bool ligado) override;
  std::string SalvaExcecoes() override;
  bool ExisteItem(const std::string& texto, IListBox& lista) override;

  // The life cycle's view.
  bool Visivel() override;
  void Mostra() override;
  void Oculta() override;
  std::string Caption() override;
  void DefineCaption(const std::string& texto) override;
  void OcultaPaineis() override;
  bool PainelDaBandejaAberto() override { return false; }
  void MostraPagina(int n) override { paginas_.Menu(n); }
  void DefineTituloAplicacao(const std::string& titulo) override { aplicacao_.DefineTitulo(titulo); }
  std::string TituloAplicacao() override { return aplicacao_.Titulo(); }
  void IconeProtecaoLigada() override;
  void AdicionaIconeTray(const std::string& dica) override;
  void RemoveIconeTray() override;
  void MostraBalao(const std::string& texto, const std::string& titulo) override;
  void MostraMenuBandeja(bool configurarHabilitado) override;
  void MostraSenha() override;
  void Mensagem(const std::string& texto) override;
  bool Pergunta(const std::string& texto) override;
  void config() override;
  bool SemSenha() override { return paginas_.Config().SemSenha; }
  void DefineSemSenha(bool valor) override { paginas_.Config().SemSenha = valor; }
  bool SenhaCriada() override { return paginas_.Config().SenhaCriada; }
  void DefineSenhaCriada(bool valor) override { paginas_.Config().SenhaCriada = valor; }

 private:
  static constexpr UINT_PTR kIdTimer1 = 1;
  static constexpr UINT kMenuConfigurar = 1;
  static constexpr UINT kMenuSair = 2;

  static LRESULT CALLBACK ProcEstatico(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp);
  void CriaControles();
  ListBoxWin32* ListaDoControle(UINT id);
  // While the window is hidden after a password was set, its controls answer
  // nothing: only the roads through the password prompt show it again.
  bool Trancada();
  void OnCommand(int id, int notificacao);
  void OnLButtonDown(POINT p);
  // "&Ok" and the close picture: hides the window once the settings are saved.
  void Command14_Click();
  void OnPaint();
  DonoIconeTray PicTray() const { return {hwnd_, picTray_}; }
  HWND DonoDasMensagens();

  // JanelaAplicacao::Destino
  bool PedidoDeFechamento(int motivo) override { return ciclo_.Form_QueryUnload(motivo); }
  void Fecha() override { ciclo_.Form_Unload(); }

  Module1& m_;
  CicloVida ciclo_;
  JanelaAplicacao aplicacao_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<VisualPrincipal> visual_;
  ListBoxWin32 listLogBloqueados_, listLogVisitados_, list1_, list3_;
  PaginasConfig paginas_;
  std::function<void()> aposConfig_;
  HWND command16_ = nullptr;
  HICON picTray_ = nullptr;
  bool timer1Ligado_ = false;
  UINT intervaloTimer1_ = 10;
  bool jaMostrada_ = false;
};

}  // namespace vq::win32
