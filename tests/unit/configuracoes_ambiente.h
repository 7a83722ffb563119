#pragma once
// A program run in memory for the settings and password tests: the engine's state
// over stand-ins, a registry that logs the names it writes, and a window that
// logs what the settings ask of it.
#include <string>
#include <vector>

#include "engine/Module1.h"
#include "engine/storage/modEncode.h"
#include "panel/Configuracoes.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_windows.h"

namespace vq::teste {

// Logs every value name written, in order.
class RegistroComLog : public fake::FakeRegistryApi {
 public:
  std::vector<std::string> gravados;
  long SetValueEx(platform::RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                  std::uint32_t size) override {
    gravados.push_back(name);
    return FakeRegistryApi::SetValueEx(key, name, type, data, size);
  }
};

class JanelaFalsa : public IJanelaConfig {
 public:
  explicit JanelaFalsa(Module1& m) : m_(m) {}
  std::vector<std::string> log;
  bool timer = false;
  bool dialogoDuranteAtencao = false;
  std::string texto3NaMensagem;  // the password box's text when a message showed
  const CaixaTexto* text3 = nullptr;

  void Mensagem(const std::string& texto) override {
    log.push_back("Mensagem:" + texto);
    if (text3) texto3NaMensagem = text3->Text();
  }
  void Menu(int pagina) override { log.push_back("Menu:" + std::to_string(pagina)); }
  void Foco(Campo campo) override { log.push_back(campo == Campo::Text3 ? "Foco:Text3" : "Foco:Text2"); }
  void HabilitaTimer1(bool ligado) override { timer = ligado; }
  void AdicionaIconeTray(const std::string& dica) override { log.push_back("AdicionaIconeTray:" + dica); }
  void RemoveIconeTray() override { log.push_back("RemoveIconeTray"); }
  void MostraAtencao() override {
    log.push_back("MostraAtencao");
    dialogoDuranteAtencao = m_.DialogoAberto;
  }
  void HabilitaListaLiberacao(bool h) override { log.push_back(std::string("ListaLiberacao:") + (h ? "1" : "0")); }
  void HabilitaListaBloqueio(bool h) override { log.push_back(std::string("ListaBloqueio:") + (h ? "1" : "0")); }

  // The log without the keyword-panel lines, which most tests do not look at.
  std::vector<std::string> Dialogo() const {
    std::vector<std::string> r;
    for (const auto& l : log) {
      if (l.rfind("Lista", 0) != 0) r.push_back(l);
    }
    return r;
  }

 private:
  Module1& m_;
};

struct Ambiente {
  Ambiente() { m.PastaAplicativo = "C:\\Program Files\\Varnel Quimbar"; }

  // A stored text value, or "<none>".
  std::string Valor(const std::string& chave, const std::string& nome) {
    return m.RegistroWindows.ReadString(chave, nome, "<none>");
  }
  void Guarda(const std::string& chave, const std::string& nome, const std::string& texto) {
    m.RegistroWindows.WriteString(chave, nome, texto);
  }
  std::string Embaralhado(const std::string& texto) {
    std::int16_t k = kRedirectAddressKey;
    return Codifica(texto, k);
  }

  RegistroComLog reg;
  fake::FakeFileSystem files;
  fake::FakeProfileApi profile{files};
  fake::FakeShellFolders folders;
  fake::FakeEnvironment env;
  fake::FakeClock clock;
  fake::FakeMessagePump pump{&clock};
  fake::FakeWindowsApi windows;
  fake::FakeShellApi shell;
  Module1 m{Servicos{reg, profile, files, folders, env, clock, pump, windows, shell}};
  JanelaFalsa janela{m};
};

}  // namespace vq::teste
