#include "engine/Aviso.h"

#include <memory>

#include "engine/Bloqueio.h"
#include "engine/popup_model.h"
#include "engine/scan.h"

namespace vq {
namespace {

// True when this window already had a pop-up and has shown only the title it had
// then: a window that refuses to close gets one pop-up, however many other
// windows alert in between. Remembers it otherwise. The scan watches the titles
// (LeJanela, engine/scan.cpp), so a window that showed another title meanwhile
// alerts again when it comes back to this one.
bool JaTevePopup(Module1& m, platform::Hwnd hWnd) {
  auto& w = m.sys.windows;
  if (!w.IsWindow(hWnd)) return false;
  // Read and cut as the scan reads and the memory compares.
  const std::string titulo = TituloGuardado(PegaTitulo(m, hWnd));
  if (m.PopupsPorJanela.Repete(hWnd, titulo)) return true;
  m.PopupsPorJanela.Registra(hWnd, titulo, [&w](platform::Hwnd h) { return w.IsWindow(h); });
  return false;
}

}  // namespace

bool MostraAviso(Module1& m, platform::Hwnd hWnd, const std::string& texto, int tempoMs) {
  return PoeAviso(m, hWnd, texto, tempoMs) != nullptr;
}

std::shared_ptr<FrmPopup> PoeAviso(Module1& m, platform::Hwnd hWnd, const std::string& texto, int tempoMs) {
  if (hWnd == m.UltimoHwndAvisado) return nullptr;
  m.UltimoHwndAvisado = hWnd;
  if (JaTevePopup(m, hWnd) || !m.popups) return nullptr;

  IPopups& popups = *m.popups;
  const Tela tela = popups.LeTela();
  // Without a work area the pop-up would rise above the top of the screen and
  // never be seen; the whole screen stands in for it.
  if (!popups.LeAreaTrabalho(m.AreaTrabalho)) m.AreaTrabalho = {0, 0, tela.larguraPx, tela.alturaPx};
  const GeometriaPopup g = CalculaGeometria(tela, m.AreaTrabalho);
  m.AlturaBarraTarefas = g.alturaBarraTarefas;

  auto form = std::make_shared<FrmPopup>(m, popups, g, texto);
  IJanelaPopup* janela = popups.Cria(form);
  if (!janela) return nullptr;
  form->Carrega(*janela, tempoMs);
  return form;
}

}  // namespace vq
