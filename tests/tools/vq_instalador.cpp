// A stand-in for the program's installer in the end-to-end tests of the program
// update: it records the command line it was started with and ends.
//
//   vq_instalador.exe [ARGS]    appends "<its own path>|ARGS" as a line to
//                               C:\vq_instalador.log; could not (12) when the
//                               line was not written
#include <windows.h>

#include <cstdio>

#include "tests/tools/ferramenta.h"

namespace {

int Roda(const char* argumentos) {
  char caminho[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, caminho, MAX_PATH);
  FILE* f = std::fopen("C:\\vq_instalador.log", "ab");
  if (!f) return ferramenta::Falhou("vq_instalador: could not open its log");
  const bool escrito = std::fprintf(f, "%s|%s\r\n", caminho, argumentos ? argumentos : "") > 0;
  // Buffered: a write that failed may show only at the close.
  if (std::fclose(f) != 0 || !escrito) return ferramenta::Falhou("vq_instalador: could not write its log");
  return ferramenta::kSim;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR argumentos, int) {
  ferramenta::DizQueComecou();
  return ferramenta::SemExcecao("vq_instalador", [argumentos] { return Roda(argumentos); });
}
