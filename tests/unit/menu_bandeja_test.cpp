// The tray menu: which items show, which are enabled and which ask for the
// password, for the window shown or hidden and protection paused or not; and what
// each item does on each road, with the right and with a wrong password.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/tray/MenuBandeja.h"

namespace vq {
namespace {

using V = std::vector<std::string>;

// Each line as "caption/enabled/gate" (E: enabled, -: greyed; S: asks for the
// password), separators as "-".
V Mostra(const std::vector<LinhaMenu>& linhas) {
  // Builds the "caption/enabled/gate" strings described above so a whole menu compares as one
  // vector.
  V r;
  for (const auto& l : linhas) {
    if (l.item == ItemMenu::Separador) {
      r.push_back("-");
    } else {
      r.push_back(std::string(l.caption) + "/" + (l.habilitado ? "E" : "-") + (l.senha ? "S" : ""));
    }
  }
  return r;
}

// From the table: hidden, every item that changes settings asks for the password; shown, those
// items are enabled without it and Configurar o Varnel is greyed. Only the pause line changes with
// pausado, swapping between pausing and resuming, and Sair asks for the password in every state.
// The updates item at index 8, counting separators, is greyed unless the third argument is true.
TEST(MenuBandejaLinhas, ByWindowAndPauseState) {
  const struct {
    bool visivel, pausado;
    V linhas;
  } casos[] = {
      {false, false,
       {"Configurar o Varnel/ES", "-", "Aplicativos/ES", "-", "Exceções/ES", "Bloquear site.../ES",
        "Liberar site.../ES", "-", "Atualizações Online/-", "Exibir Ajuda/E", "-", "Sobre o programa.../E",
        "Pausar a proteção/E", "-", "Sair/ES"}},
      {false, true,
       {"Configurar o Varnel/ES", "-", "Aplicativos/ES", "-", "Exceções/ES", "Bloquear site.../ES",
        "Liberar site.../ES", "-", "Atualizações Online/-", "Exibir Ajuda/E", "-", "Sobre o programa.../E",
        "Ativar proteção/E", "-", "Sair/ES"}},
      {true, false,
       {"Configurar o Varnel/-", "-", "Aplicativos/E", "-", "Exceções/E", "Bloquear site.../E", "Liberar site.../E",
        "-", "Atualizações Online/-", "Exibir Ajuda/E", "-", "Sobre o programa.../E", "Pausar a proteção/E", "-",
        "Sair/ES"}},
      {true, true,
       {"Configurar o Varnel/-", "-", "Aplicativos/E", "-", "Exceções/E", "Bloquear site.../E", "Liberar site.../E",
        "-", "Atualizações Online/-", "Exibir Ajuda/E", "-", "Sobre o programa.../E", "Ativar proteção/E", "-",
        "Sair/ES"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.visivel ? "shown" : "hidden") + (c.pausado ? ", paused" : ", not paused"));
    // The third argument is false here; the line after the loop checks it true.
    EXPECT_EQ(Mostra(LinhasMenu(c.visivel, c.pausado, false)), c.linhas);
  }
  EXPECT_EQ(Mostra(LinhasMenu(false, false, true))[8], "Atualizações Online/E");
}

// Records each call in log in call order, and PedeSenha returns senhaCerta, so a test sees both
// whether the password was asked and what ran after it.
class JanelaFalsa : public IJanelaMenu {
 public:
  bool visivel = false;
  bool senhaCerta = true;
  V log;

  bool Visivel() override { return visivel; }
  bool PedeSenha() override {
    log.push_back("Senha");
    return senhaCerta;
  }
  void Mostra() override { log.push_back("Mostra"); }
  void AbreAplicativos() override { log.push_back("AbreAplicativos"); }
  void MostraAplicativosSemModal() override { log.push_back("AplicativosSemModal"); }
  void AbreExcecoes(const std::string& b) override { log.push_back("AbreExcecoes(" + b + ")"); }
  void AbreBloquear(bool modal, const std::string& b) override {
    log.push_back(std::string("AbreBloquear(") + (modal ? "True" : "False") + "," + b + ")");
  }
  void AbreLiberar(bool modal, const std::string& b) override {
    log.push_back(std::string("AbreLiberar(") + (modal ? "True" : "False") + "," + b + ")");
  }
  void AbreUpdate(bool modal) override { log.push_back(std::string("AbreUpdate(") + (modal ? "True" : "False") + ")"); }
  void AbreArquivoAjuda() override { log.push_back("Ajuda"); }
  void MostraSobre() override { log.push_back("Sobre"); }
  void MnPausar_Click() override { log.push_back("MnPausar"); }
  void MnPlay_Click() override { log.push_back("MnPlay"); }
  void MnConfigurar_Click() override { log.push_back("MnConfigurar"); }
  void MsSair_Click() override { log.push_back("MsSair"); }
};

// From the rows: with the window shown, the four dialog items open directly with the caption "&OK
// " (trailing space) and no password. Hidden, the password is asked first; with the right one the
// dialog opens with "&OK" and then the window is shown (Aplicativos opens its non-modal variant
// instead), and with a wrong one nothing runs after the ask. The other items call their handler
// without asking, Sair included, even with a wrong password.
TEST(MenuBandejaItens, WhatEachItemDoes) {
  const struct {
    ItemMenu item;
    bool visivel, senhaCerta;
    V log;
  } casos[] = {
      {ItemMenu::MnAplicativos, true, true, {"AbreAplicativos"}},
      {ItemMenu::MnAplicativos, false, true, {"Senha", "AplicativosSemModal"}},
      {ItemMenu::MnAplicativos, false, false, {"Senha"}},
      {ItemMenu::MnEx, true, true, {"AbreExcecoes(&OK )"}},
      {ItemMenu::MnEx, false, true, {"Senha", "AbreExcecoes(&OK)", "Mostra"}},
      {ItemMenu::MnEx, false, false, {"Senha"}},
      {ItemMenu::MnBloc, true, true, {"AbreBloquear(True,&OK )"}},
      {ItemMenu::MnBloc, false, true, {"Senha", "AbreBloquear(True,&OK)", "Mostra"}},
      {ItemMenu::MnBloc, false, false, {"Senha"}},
      {ItemMenu::MnLib, true, true, {"AbreLiberar(True,&OK )"}},
      {ItemMenu::MnLib, false, true, {"Senha", "AbreLiberar(True,&OK)", "Mostra"}},
      {ItemMenu::MnLib, false, false, {"Senha"}},
      {ItemMenu::MnUpdate, false, false, {"AbreUpdate(False)"}},
      {ItemMenu::MnAjuda, false, false, {"Ajuda"}},
      {ItemMenu::mnsobre, false, false, {"Sobre"}},
      {ItemMenu::MnPausar, false, false, {"MnPausar"}},
      {ItemMenu::MnPlay, false, false, {"MnPlay"}},
      {ItemMenu::MnConfigurar, false, false, {"MnConfigurar"}},
      {ItemMenu::MsSair, true, false, {"MsSair"}},
  };
  for (const auto& c : casos) {
    JanelaFalsa janela;
    janela.visivel = c.visivel;
    janela.senhaCerta = c.senhaCerta;
    // A fresh window and menu per case keep the logs from mixing.
    MenuBandeja menu(janela);
    menu.Escolhe(c.item);
    EXPECT_EQ(janela.log, c.log) << static_cast<int>(c.item) << (c.visivel ? " shown" : " hidden")
                                 << (c.senhaCerta ? " right password" : " wrong password");
  }
}

}  // namespace
}  // namespace vq
