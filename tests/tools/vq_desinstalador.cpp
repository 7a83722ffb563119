// A stand-in for the installer's uninstaller in end-to-end tests: each start
// appends one line with its command line's arguments to "desinstalador.log" beside
// the executable, and ends.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/tools/ferramenta.h"

namespace {

int Roda(const char* argumentos) {
  char caminho[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameA(nullptr, caminho, MAX_PATH);
  std::string log(caminho, n);
  log = log.substr(0, log.find_last_of('\\') + 1) + "desinstalador.log";
  FILE* f = std::fopen(log.c_str(), "ab");
  if (!f) return ferramenta::Falhou("vq_desinstalador: could not open its log");
  const bool escrito = std::fprintf(f, "STARTED %s\r\n", argumentos ? argumentos : "") > 0;
  // Buffered: a write that failed may show only at the close.
  if (std::fclose(f) != 0 || !escrito) return ferramenta::Falhou("vq_desinstalador: could not write its log");
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR argumentos, int) {
  ferramenta::DizQueComecou();
  return ferramenta::SemExcecao("vq_desinstalador", [argumentos] { return Roda(argumentos); });
}
