#pragma once
// The engine on a desktop in memory: every system service faked, a main window
// with list boxes in memory, and the engine's shared state wired to them.
#include <string>
#include <vector>

#include "engine/Module1.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_windows.h"

namespace vq::fake {

// The main window as the engine sees it; records what the engine does to its
// scan timer.
class FakeFrmMW : public IFrmMW {
 public:
  platform::Hwnd handle = 0;
  MemoryListBox bloqueados, visitados, list1, list3;
  int intervalo = 10;
  bool timerLigado = false;
  std::vector<int> intervalos;  // every interval set, in order
  std::vector<bool> estados;    // every enabled state set, in order
  std::string erroSalvaExcecoes;  // what SalvaExcecoes answers ("" is success)
  int salvamentosExcecoes = 0;    // how often it was called

  platform::Hwnd hWnd() const override { return handle; }
  IListBox& ListLogBloqueados() override { return bloqueados; }
  IListBox& ListLogVisitados() override { return visitados; }
  IListBox& List1() override { return list1; }
  IListBox& List3() override { return list3; }
  void DefineIntervaloTimer1(int ms) override {
    intervalo = ms;
    intervalos.push_back(ms);
  }
  void HabilitaTimer1(bool ligado) override {
    timerLigado = ligado;
    estados.push_back(ligado);
  }
  std::string SalvaExcecoes() override {
    ++salvamentosExcecoes;
    return erroSalvaExcecoes;
  }
  bool ExisteItem(const std::string& texto, IListBox& lista) override {
    for (int i = 0; i < lista.ListCount(); ++i) {
      if (lista.List(i) == texto) return true;
    }
    return false;
  }
};

// One engine with fakes for everything. The main window is a top-level window
// of this program's own process on the fake desktop.
struct FakeEngine {
  FakeRegistryApi registry;
  FakeFileSystem files;
  FakeProfileApi profile{files};
  FakeShellFolders folders;
  FakeEnvironment environment;
  FakeClock clock;
  FakeMessagePump pump{&clock};
  FakeWindowsApi windows;
  FakeShellApi shell;
  FakeFrmMW frm;
  Module1 m{Servicos{registry, profile, files, folders, environment, clock, pump, windows, shell}};

  FakeEngine() {
    frm.handle = windows.Add("VarnelQuimbarMW", "", windows.ownPid);
    m.frmMW = &frm;
    m.PastaAplicativo = "C:\\Program Files\\Varnel Quimbar";
  }
};

}  // namespace vq::fake
