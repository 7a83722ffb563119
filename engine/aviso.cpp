#include "engine/Aviso.h"

#include <algorithm>
#include <memory>

#include "engine/Bloqueio.h"
#include "engine/popup_model.h"

namespace vq {
namespace {

// The title as the memory keeps it: cut as the history cuts it.
std::string TituloAtual(platform::IWindowsApi& w, platform::Hwnd hWnd) {
  const int n = std::min(w.GetWindowTextLength(hWnd), static_cast<int>(kTamanhoTituloGuardado));
  return n > 0 ? w.GetWindowText(hWnd, n + 1) : std::string();
}

// True when this window already had a pop-up and is still open with the title it
// had then. Remembers it otherwise. Windows that have gone or changed their
// title are forgotten first, so the memory holds only open windows.
bool JaTevePopup(Module1& m, platform::Hwnd hWnd) {
  auto& w = m.sys.windows;
  std::erase_if(m.PopupsPorJanela,
                [&](const auto& e) { return !w.IsWindow(e.first) || TituloAtual(w, e.first) != e.second; });
  if (!w.IsWindow(hWnd)) return false;
  std::pair<platform::Hwnd, std::string> janela{hWnd, TituloAtual(w, hWnd)};
  if (std::find(m.PopupsPorJanela.begin(), m.PopupsPorJanela.end(), janela) != m.PopupsPorJanela.end()) return true;
  m.PopupsPorJanela.push_back(std::move(janela));
  return false;
}

}  // namespace

bool MostraAviso(Module1& m, platform::Hwnd hWnd, const std::string& texto, int tempoMs) {
  if (hWnd == m.UltimoHwndAvisado) return false;
  m.UltimoHwndAvisado = hWnd;
  if (JaTevePopup(m, hWnd) || !m.popups) return false;

  IPopups& popups = *m.popups;
  const Tela tela = popups.LeTela();
  // Without a work area the pop-up would rise above the top of the screen and
  // never be seen; the whole screen stands in for it.
  if (!popups.LeAreaTrabalho(m.AreaTrabalho)) m.AreaTrabalho = {0, 0, tela.larguraPx, tela.alturaPx};
  const GeometriaPopup g = CalculaGeometria(tela, m.AreaTrabalho);
  m.AlturaBarraTarefas = g.alturaBarraTarefas;

  auto form = std::make_shared<FrmPopup>(m, popups, g, texto);
  IJanelaPopup* janela = popups.Cria(form);
  if (!janela) return false;
  form->Carrega(*janela, tempoMs);
  return true;
}

}  // namespace vq
