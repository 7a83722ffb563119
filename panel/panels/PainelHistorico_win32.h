#pragma once
// The history panel's window: the overlay PictureHistorico with its heading
// pictures, its two list pages (the blocked pages with "Liberar itens
// selecionados", the visited pages with "Bloquear itens selecionados"), bound to
// the panel's model (PainelHistorico). The history lists are the engine's; they
// keep the ids names::kIdListLogBloqueados and kIdListLogVisitados.
#include <windows.h>

#include <functional>
#include <vector>

#include "panel/LinkAjuda_win32.h"
#include "panel/ListBox_win32.h"
#include "panel/panels/PainelHistorico.h"
#include "panel/panels/PainelSobreposto_win32.h"

namespace vq::win32 {

inline constexpr int kIdPictureHistorico = 1500;
inline constexpr int kIdCommand6 = 1506;
inline constexpr int kIdCommand7 = 1507;
inline constexpr int kIdCommand8 = 1508;
inline constexpr int kIdCommand9 = 1509;
inline constexpr int kIdLabel11 = 1511;
inline constexpr int kIdCommand12 = 1512;
inline constexpr int kIdLabel6 = 1513;
inline constexpr int kIdImgBloquearSites = 1521;
inline constexpr int kIdImgLiberarSites = 1522;

class JanelaHistorico : private PainelSobreposto::Eventos, private IJanelaHistorico {
 public:
  JanelaHistorico(Module1& m, ListBoxWin32& bloqueados, ListBoxWin32& visitados, DonoPainel& dono)
      : m_(m), bloqueados_(bloqueados), visitados_(visitados), dono_(dono), painel_(m, bloqueados, visitados, *this) {}

  bool Cria(int dpi);
  // The main window's new size or DPI.
  void Dispoe(int dpi);
  PainelHistorico& Modelo() { return painel_; }
  HWND hWnd() const { return janela_.hWnd(); }

  // Runs when the panel is shown or hidden.
  std::function<void(bool)> VisibilidadeMudou;

 private:
  // PainelSobreposto::Eventos
  void Comando(int id, int notificacao) override;
  void Fechar() override { painel_.Command12_Click(); }
  bool DesenhaItem(const DRAWITEMSTRUCT& item) override;
  bool MedeItem(MEASUREITEMSTRUCT& item) override;
  // IJanelaHistorico
  void Mensagem(const std::string& texto) override { dono_.Mensagem(texto); }
  bool Pergunta(const std::string& texto) override { return dono_.Pergunta(texto); }
  void Command14_Click() override { dono_.Command14_Click(); }

  ListBoxWin32* Lista(UINT id);
  void MostraPagina(int pagina);
  // Every control in its place, at the panel's DPI (and the banners' font).
  void Coloca();
  void DesenhaTitulo(const DRAWITEMSTRUCT& item, const char* texto);

  Module1& m_;
  ListBoxWin32& bloqueados_;
  ListBoxWin32& visitados_;
  DonoPainel& dono_;
  PainelHistorico painel_;
  PainelSobreposto janela_;
  LinkAjuda label6_;
  GdiObject<HFONT> fonteTitulo_;
  // Each page's controls (PicHistorico(1), PicHistorico(2)): the hint, the list,
  // the action, "Limpar lista".
  std::vector<HWND> picHistorico_[3];
  HWND label11_ = nullptr, command12_ = nullptr, imgBloquearSites_ = nullptr, imgLiberarSites_ = nullptr;
};

}  // namespace vq::win32
