/*
 * Decides the tray menu's lines and runs the chosen item against IJanelaMenu. LinhasMenu builds a
 * fixed list whose enabling and password flags depend on whether the main window is shown, then
 * adds play or pause and the exit item. Escolhe sends each item either straight to the window or
 * to MenuBandeja's handlers. Those handlers take a different road when the window is hidden: the
 * password, then the panel, then showing the window.
 */
#include "panel/tray/MenuBandeja.h"

#include <string_view>

#include "panel/panels/PainelExcecoes.h"

namespace vq {

bool LinhaMenu::operator==(const LinhaMenu& o) const {
  // Captions are compared by text, not by pointer.
  return item == o.item && std::string_view(caption) == o.caption && habilitado == o.habilitado && senha == o.senha;
}

std::vector<LinhaMenu> LinhasMenu(bool janelaVisivel, bool pausado, bool atualizacaoDisponivel) {
  // While hidden, "Configurar" becomes available and the panel items go through the password;
  // while shown, the reverse holds.
  const bool oculta = !janelaVisivel;
  const LinhaMenu separador{ItemMenu::Separador, "", true, false};
  // Every call returns 15 lines. For a hidden window while paused, the list ends with "Ativar
  // proteção", a separator and "Sair".
  std::vector<LinhaMenu> linhas{
      {ItemMenu::MnConfigurar, "Configurar o Varnel", oculta, oculta},
      separador,
      {ItemMenu::MnAplicativos, "Aplicativos", true, oculta},
      separador,
      {ItemMenu::MnEx, "Exceções", true, oculta},
      {ItemMenu::MnBloc, "Bloquear site...", true, oculta},
      {ItemMenu::MnLib, "Liberar site...", true, oculta},
      separador,
      {ItemMenu::MnUpdate, "Atualizações Online", atualizacaoDisponivel, false},
      {ItemMenu::MnAjuda, "Exibir Ajuda", true, false},
      separador,
      {ItemMenu::mnsobre, "Sobre o programa...", true, false},
  };
  // While paused only "Ativar proteção" shows, else only "Pausar a proteção"
  // (whose dialog asks for the password itself while the window is hidden).
  if (pausado) {
    linhas.push_back({ItemMenu::MnPlay, "Ativar proteção", true, false});
  } else {
    linhas.push_back({ItemMenu::MnPausar, "Pausar a proteção", true, false});
  }
  linhas.push_back(separador);
  // Leaving always asks for the password.
  linhas.push_back({ItemMenu::MsSair, "Sair", true, true});
  return linhas;
}

void MenuBandeja::Escolhe(ItemMenu item) {
  switch (item) {
    case ItemMenu::MnConfigurar: janela_.MnConfigurar_Click(); break;
    case ItemMenu::MnAplicativos: MnAplicativos_Click(); break;
    case ItemMenu::MnEx: MnEx_Click(); break;
    case ItemMenu::MnBloc: MnBloc_Click(); break;
    case ItemMenu::MnLib: MnLib_Click(); break;
    case ItemMenu::MnUpdate: MnUpdate_Click(); break;
    case ItemMenu::MnAjuda: MnAjuda_Click(); break;
    case ItemMenu::mnsobre: mnsobre_Click(); break;
    case ItemMenu::MnPlay: janela_.MnPlay_Click(); break;
    case ItemMenu::MnPausar: janela_.MnPausar_Click(); break;
    case ItemMenu::MsSair: janela_.MsSair_Click(); break;
    // A cancelled menu arrives as Separador and does nothing.
    case ItemMenu::Separador: break;
  }
}

template <class Abre>
void MenuBandeja::AbreNaJanela(Abre abre) {
  // A wrong or cancelled password stops before anything opens.
  if (!janela_.PedeSenha()) return;
  // The panel is in place before the window shows.
  abre();
  janela_.Mostra();
}

void MenuBandeja::MnAplicativos_Click() {
  // When shown, the dialog opens modal with no password. When hidden, it needs the password and
  // opens modeless without showing the window.
  if (janela_.Visivel()) {
    janela_.AbreAplicativos();
  } else if (janela_.PedeSenha()) {
    janela_.MostraAplicativosSemModal();
  }
}

void MenuBandeja::MnEx_Click() {
  if (janela_.Visivel()) {
    // The OK caption tells the panel whether it was opened inside the window or from the tray.
    janela_.AbreExcecoes(kOkNaJanela);
  } else {
    AbreNaJanela([this] { janela_.AbreExcecoes(kOkDaBandeja); });
  }
}

void MenuBandeja::MnBloc_Click() {
  if (janela_.Visivel()) {
    janela_.AbreBloquear(true, kOkNaJanela);
  } else {
    AbreNaJanela([this] { janela_.AbreBloquear(true, kOkDaBandeja); });
  }
}

void MenuBandeja::MnLib_Click() {
  if (janela_.Visivel()) {
    janela_.AbreLiberar(true, kOkNaJanela);
  } else {
    AbreNaJanela([this] { janela_.AbreLiberar(true, kOkDaBandeja); });
  }
}

}  // namespace vq
