#pragma once
// The updates on in-memory stand-ins: an engine whose HTTP reads are scripted, a
// main window and an update window that record what they are asked to show, and
// site databases written as the maker writes them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/definicoes.h"
#include "engine/fonte_definicoes.h"
#include "platform/fake/fake_http.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_windows.h"
#include "platform/portable_crypto.h"
#include "update/AtualizacaoHoraria.h"
#include "update/BancoDados.h"
#include "update/Servidor.h"
#include "update/janela/AtualizacaoManual.h"

namespace vq::testing {

struct ValoresVistos : IValorProgresso {
  std::vector<std::int32_t> vistos;
  void Value(std::int32_t v) override {
    if (vistos.empty() || vistos.back() != v) vistos.push_back(v);
  }
};

struct PrincipalFalso : IPrincipalUpdate {
  std::vector<std::string> dicas;
  std::vector<std::string> baloes;  // "title|text"
  std::vector<std::string> label18;
  std::vector<bool> timerUp;
  ValoresVistos pb;
  int encerramentos = 0;
  // The main window shown or hidden; the prompt's answer, and how often it was asked.
  bool visivel = true;
  bool senhaCerta = false;
  int senhasPedidas = 0;
  // Runs inside the password prompt and the exit steps, which both yield.
  std::function<void()> aoPedirSenha, aoEncerrar;
  void AtualizaIconeTray(const std::string& dica) override { dicas.push_back(dica); }
  void MostraBalao(const std::string& texto, const std::string& titulo) override {
    baloes.push_back(titulo + "|" + texto);
  }
  void Label18(const std::string& texto) override { label18.push_back(texto); }
  void HabilitaTimerUp(bool ligado) override { timerUp.push_back(ligado); }
  IValorProgresso& ProgressBarXP1() override { return pb; }
  bool Visivel() override { return visivel; }
  bool PedeSenha() override {
    ++senhasPedidas;
    if (aoPedirSenha) aoPedirSenha();
    return senhaCerta;
  }
  void EncerraPrograma() override {
    ++encerramentos;
    if (aoEncerrar) aoEncerrar();
  }
  VezBanco vez;
  VezBanco& VezDoBanco() override { return vez; }
};

// A site database as the maker writes it: version, date, level and `padroes`
// adult patterns "padrao1" ... (each blocks titles that contain it). An empty
// level leaves its key out; an empty version keeps the key with no value.
inline std::string Banco(const std::string& versao, const std::string& nivel = "", int padroes = 3,
                         const std::string& data = "01/02/2026") {
  FonteDefinicoes f;
  f.Versao = versao.empty() ? "X" : versao;
  f.VersionDate = data;
  f.Compatibilidade = nivel.empty() ? "X" : nivel;
  for (int i = 1; i <= padroes; ++i) f.padroes.push_back({"C", "padrao" + std::to_string(i)});
  std::string arquivo = EscreveDefinicoes(f).arquivo;
  const auto tira = [&arquivo](const std::string& linha, const std::string& por) {
    const auto p = arquivo.find(linha);
    if (p != std::string::npos) arquivo.replace(p, linha.size(), por);
  };
  if (nivel.empty()) tira("Compatibilidade=X\r\n", "");
  if (versao.empty()) tira("Version=X\r\n", "Version=\r\n");
  return arquivo;
}

struct AmbienteAtualizacao {
  static constexpr char kPastaApp[] = "C:\\Program Files\\Varnel Quimbar";
  static constexpr char kUpDat[] = "C:\\Program Files\\Varnel Quimbar\\up.dat";
  static constexpr char kUpAuto[] = "C:\\Program Files\\Varnel Quimbar\\upauto.dat";
  static constexpr char kUser01[] = "C:\\windows\\syswow64\\user_01.dat";
  static constexpr char kServidor[] = "https://atualizacao.varnelquimbar.invalid";

  fake::FakeRegistryApi registry;
  fake::FakeFileSystem files;
  fake::FakeProfileApi profile{files};
  fake::FakeShellFolders folders;
  fake::FakeEnvironment environment;
  fake::FakeClock clock;
  fake::FakeMessagePump pump{&clock};
  fake::FakeWindowsApi windows;
  fake::FakeShellApi shell;
  fake::FakeHttp http{clock, files};
  Module1 m{Servicos{registry, profile, files, folders, environment, clock, pump, windows, shell,
                     platform::CriptografiaPortavel(), http}};
  PrincipalFalso principal;

  AmbienteAtualizacao() {
    files.AddFolder(kPastaApp);
    files.AddFolder("C:\\users\\user\\Temp");
    m.PastaAplicativo = kPastaApp;
    http.Attach(pump);
  }
  void Instala(const std::string& banco) {
    files.AddFile(kUser01, banco, platform::kAttrHidden);
    CarregaDefinicoes(m);
  }
  std::string User01() { return files.ReadWhole(kUser01).value_or("<nenhum>"); }
  bool UpDatExiste() { return files.Attributes(kUpDat).has_value(); }
  // Requests made for a path on the update host, in order.
  int Pedidos(const std::string& caminho) {
    int n = 0;
    for (const auto& r : http.requests) n += r.url == kServidor + caminho;
    return n;
  }
};

}  // namespace vq::testing

namespace vq::testing {

// The update window as the pass sees it; closing runs the model's Form_Unload,
// as the real window's destruction does.
struct JanelaUpdateFalsa : IJanelaUpdate {
  AtualizacaoManual* modelo = nullptr;
  std::vector<ControlesUpdate> estados;
  ValoresVistos pb1, pb2;
  bool resposta = false;
  std::vector<std::string> perguntas;
  bool fechada = false;
  // Called on every Mostra: a test's hand on the window in the middle of the pass.
  std::function<void(const ControlesUpdate&)> aoMostrar;
  void Mostra(const ControlesUpdate& c) override {
    estados.push_back(c);
    if (aoMostrar) aoMostrar(c);
  }
  IValorProgresso& PB1() override { return pb1; }
  IValorProgresso& PB2() override { return pb2; }
  bool Pergunta(const std::string& texto) override {
    perguntas.push_back(texto);
    return resposta;
  }
  void Fecha() override {
    if (fechada) return;
    fechada = true;
    modelo->Form_Unload();
  }
  // Every text Label1 or Label2 showed, in order, without repeats.
  std::vector<std::string> Textos(std::string ControlesUpdate::*label) const {
    std::vector<std::string> t;
    for (const auto& e : estados) {
      if (t.empty() || t.back() != e.*label) t.push_back(e.*label);
    }
    return t;
  }
};

// An update window on the stand-ins, shown: Form_Load has run.
struct JanelaAberta {
  AmbienteAtualizacao& a;
  JanelaUpdateFalsa janela;
  InstaladorPortavel instalador{a.files, a.shell};
  AtualizacaoManual modelo{a.m, janela, a.principal, instalador};
  explicit JanelaAberta(AmbienteAtualizacao& amb) : a(amb) {
    janela.modelo = &modelo;
    modelo.Form_Load();
  }
  const ControlesUpdate& Fim() const { return modelo.Controles(); }
};

}  // namespace vq::testing
