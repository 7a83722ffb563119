#pragma once
// The settings window's model over the in-memory engine: a window that logs what
// the settings ask of it, and helpers for the stored values.
#include <string>
#include <vector>

#include "engine/Module1.h"
#include "engine/storage/modEncode.h"
#include "panel/pages/Configuracoes.h"
#include "unit/senha_ambiente.h"

namespace vq::teste {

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

struct Ambiente : testing::AmbienteSenha {
  Ambiente() { m.PastaAplicativo = "C:\\Program Files\\Varnel Quimbar"; }

  // A stored text value, or "<none>".
  std::string Valor(const std::string& chave, const std::string& nome) {
    return m.RegistroWindows.ReadString(chave, nome, "<none>");
  }
  void Guarda(const std::string& chave, const std::string& nome, const std::string& texto) {
    m.RegistroWindows.WriteString(chave, nome, texto);
  }
  static std::string Embaralhado(const std::string& texto) {
    std::int16_t k = kRedirectAddressKey;
    return Codifica(texto, k);
  }
  // The names of the values written since the last call, in order.
  std::vector<std::string> Gravados() {
    std::vector<std::string> nomes;
    for (const auto& w : registry.writes) nomes.push_back(w.name);
    registry.writes.clear();
    return nomes;
  }
  // Keys under HKLM refuse to be written, as without administrator rights.
  void SemDireitoHKLM() { registry.refusePrefixes = {"HKLM"}; }

  JanelaFalsa janela{m};
};

}  // namespace vq::teste
