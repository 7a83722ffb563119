// The end-to-end tests' agent inside a Wine prefix: one long-lived process that
// answers the test tools' commands (vq_ui, vq_probe, vq_senha and the registry
// commands) without a Wine start for each, so that a test makes a few starts
// instead of thousands.
//
//   vq_agente.exe
//
// It says ferramenta::kComecou on stderr, as every test tool does, then reads one
// request a line on stdin and answers each with one line on stdout, until stdin
// ends:
//   request:  TOOL <TAB> ARG <TAB> ARG ...
//   answer:   "vq= " CODE <TAB> STDOUT <TAB> STDERR
// TOOL is vq_ui, vq_probe, vq_senha or vq_reg (tests/tools/comandos_*.h list
// their commands); CODE, STDOUT and STDERR are what the one-shot tool would have
// given. Fields are cp1252 bytes with backslash, tab, line feed, carriage return
// and NUL written as \\ \t \n \r \0.
#include <windows.h>

#include <string>

#include "tests/tools/comandos_registro.h"
#include "tests/tools/comandos_senha.h"
#include "tests/tools/comandos_sonda.h"
#include "tests/tools/comandos_ui.h"

namespace {

std::string Escapa(const std::string& s) {
  std::string e;
  for (char c : s) {
    switch (c) {
      case '\\': e += "\\\\"; break;
      case '\t': e += "\\t"; break;
      case '\n': e += "\\n"; break;
      case '\r': e += "\\r"; break;
      case '\0': e += "\\0"; break;
      default: e += c;
    }
  }
  return e;
}

Argumentos Campos(const std::string& linha) {
  Argumentos campos(1);
  for (size_t i = 0; i < linha.size(); ++i) {
    const char c = linha[i];
    if (c == '\t') {
      campos.emplace_back();
    } else if (c == '\\' && i + 1 < linha.size()) {
      const char n = linha[++i];
      campos.back() += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n == '0' ? '\0' : n;
    } else {
      campos.back() += c;
    }
  }
  return campos;
}

class Canal {
 public:
  Canal() : entrada_(GetStdHandle(STD_INPUT_HANDLE)), saida_(GetStdHandle(STD_OUTPUT_HANDLE)) {}

  // The next line without its end; false once stdin has ended.
  bool Le(std::string& linha) {
    linha.clear();
    for (;;) {
      if (pos_ == fim_) {
        DWORD lidos = 0;
        if (!ReadFile(entrada_, buf_, sizeof buf_, &lidos, nullptr) || lidos == 0) return !linha.empty();
        pos_ = 0;
        fim_ = lidos;
      }
      const char c = buf_[pos_++];
      if (c == '\n') {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        return true;
      }
      linha += c;
    }
  }

  bool Escreve(const std::string& s) {
    size_t feito = 0;
    while (feito < s.size()) {
      DWORD escritos = 0;
      if (!WriteFile(saida_, s.data() + feito, static_cast<DWORD>(s.size() - feito), &escritos, nullptr)) return false;
      feito += escritos;
    }
    return true;
  }

 private:
  HANDLE entrada_, saida_;
  char buf_[4096];
  DWORD pos_ = 0, fim_ = 0;
};

int Executa(const std::string& nome, const Argumentos& args, Resposta& r) {
  if (nome == "vq_ui") return comandos_ui::Executa(args, r);
  if (nome == "vq_probe") return comandos_sonda::Executa(args, r);
  if (nome == "vq_senha") return comandos_senha::Executa(args, r);
  if (nome == "vq_reg") return comandos_registro::Executa(args, r);
  return r.Falha(ferramenta::kUso, "vq_agente: no such tool: " + nome);
}

// A command that an exception stopped is answered "could not", with what it
// printed so far dropped, and the agent goes on with the next: every request
// still gets its one line.
Resposta Responde(const Argumentos& campos) {
  Resposta r;
  const std::string nome = campos[0];
  const Argumentos args(campos.begin() + 1, campos.end());
  ferramenta::SemExcecao([&] { return Executa(nome, args, r); },
                         [&](const char* porque) {
                           r.saida.clear();
                           return r.Falha(ferramenta::kFalhou, nome + ": stopped by an exception: " + porque);
                         });
  return r;
}

int Roda() {
  Canal canal;
  std::string linha;
  while (canal.Le(linha)) {
    if (linha.empty()) continue;
    const Resposta r = Responde(Campos(linha));
    const std::string resposta =
        "vq= " + std::to_string(r.codigo) + "\t" + Escapa(r.saida) + "\t" + Escapa(r.erro) + "\n";
    if (!canal.Escreve(resposta)) return ferramenta::Falhou("vq_agente: could not write an answer");
  }
  return ferramenta::kSim;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ferramenta::DizQueComecou();
  return ferramenta::SemExcecao("vq_agente", Roda);
}
