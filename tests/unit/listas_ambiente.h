#pragma once
// An engine over in-memory services, with a main window that keeps its list boxes
// in memory: enough to run the list loaders and the user checks natively.
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/ListBox.h"
#include "engine/Module1.h"
#include "engine/popup_model.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_windows.h"

namespace vq::testing {

class FrmMWListas : public IFrmMW {
 public:
  MemoryListBox bloqueados, visitados, list1, list3;
  // What SalvaExcecoes answers: "" is success.
  std::string erroSalva;
  int salvamentos = 0;
  int intervalo = 10;

  platform::Hwnd hWnd() const override { return 0x10; }
  IListBox& ListLogBloqueados() override { return bloqueados; }
  IListBox& ListLogVisitados() override { return visitados; }
  IListBox& List1() override { return list1; }
  IListBox& List3() override { return list3; }
  void DefineIntervaloTimer1(int ms) override { intervalo = ms; }
  std::string SalvaExcecoes() override {
    ++salvamentos;
    return erroSalva;
  }
  bool ExisteItem(const std::string& texto, IListBox& lista) override {
    for (int i = 0; i < lista.ListCount(); ++i) {
      if (lista.List(i) == texto) return true;
    }
    return false;
  }
};

// Keeps the text of every alert pop-up asked for and makes no window.
class PopupsGravados : public IPopups {
 public:
  std::vector<std::string> textos;
  Tela LeTela() override { return {1024, 768, 96, 96}; }
  bool LeAreaTrabalho(Retangulo& area) override {
    area = {0, 0, 1024, 738};
    return true;
  }
  bool HaEntradaPendente() override { return false; }
  IJanelaPopup* Cria(std::shared_ptr<FrmPopup> form) override {
    textos.push_back(form->Label1());
    return nullptr;
  }
};

struct AmbienteListas {
  fake::FakeRegistryApi registry;
  fake::FakeFileSystem files;
  fake::FakeProfileApi profile{files};
  fake::FakeShellFolders folders;
  fake::FakeEnvironment environment;
  fake::FakeClock clock;
  fake::FakeMessagePump pump{&clock};
  fake::FakeWindowsApi windows;
  fake::FakeShellApi shell;
  FrmMWListas frm;
  PopupsGravados popups;
  Module1 m{Servicos{registry, profile, files, folders, environment, clock, pump, windows, shell}};

  AmbienteListas() {
    m.frmMW = &frm;
    m.popups = &popups;
  }
};

// A 1-based engine list from its entries, element 0 empty.
inline std::vector<std::string> Lista(std::initializer_list<std::string> entradas) {
  std::vector<std::string> l{""};
  l.insert(l.end(), entradas);
  return l;
}

inline std::array<std::string, 51> Palavras(std::initializer_list<std::string> entradas) {
  std::array<std::string, 51> a{};
  std::size_t i = 1;
  for (const auto& e : entradas) a[i++] = e;
  return a;
}

inline std::vector<std::string> Itens(const IListBox& l) {
  std::vector<std::string> v;
  for (int i = 0; i < l.ListCount(); ++i) v.push_back(l.List(i));
  return v;
}

}  // namespace vq::testing
