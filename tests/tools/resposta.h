#pragma once
// What a tool command answers: its exit code, what it prints and what it says
// went wrong. The one-shot tools write it out; the agent (vq_agente) sends it
// back on one line.
#include <fcntl.h>
#include <io.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/ferramenta.h"

struct Resposta {
  int codigo = ferramenta::kSim;
  std::string saida;  // stdout: the answer (cp1252 bytes, lines end in \n)
  std::string erro;   // stderr: why it failed

  void Imprime(const char* formato, ...) __attribute__((format(printf, 2, 3))) {
    va_list a;
    va_start(a, formato);
    char buf[2048];
    const int n = std::vsnprintf(buf, sizeof buf, formato, a);
    va_end(a);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof buf) {
      saida.append(buf, static_cast<size_t>(n));
      return;
    }
    std::string grande(static_cast<size_t>(n) + 1, '\0');
    va_start(a, formato);
    std::vsnprintf(grande.data(), grande.size(), formato, a);
    va_end(a);
    grande.resize(static_cast<size_t>(n));
    saida += grande;
  }

  // Ends the command with `codigo` and the reason.
  int Falha(int c, const std::string& porque) {
    erro += porque + "\n";
    return codigo = c;
  }
};

using Argumentos = std::vector<std::string>;

// A one-shot tool's arguments after its name.
inline Argumentos ArgumentosDaLinha(int argc, char** argv) { return Argumentos(argv + 1, argv + argc); }

// Writes a one-shot tool's answer and gives its exit code.
inline int Entrega(const Resposta& r) {
  // Texts go out byte for byte: a CR LF inside a caption stays one.
  _setmode(_fileno(stdout), _O_BINARY);
  std::fwrite(r.saida.data(), 1, r.saida.size(), stdout);
  std::fflush(stdout);
  std::fwrite(r.erro.data(), 1, r.erro.size(), stderr);
  std::fflush(stderr);
  return r.codigo;
}
