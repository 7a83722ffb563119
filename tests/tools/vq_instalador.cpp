// A stand-in for the program's installer in the end-to-end tests of the program
// update: it records the command line it was started with and ends.
//
//   vq_instalador.exe [ARGS]    appends "<its own path>|ARGS" as a line to
//                               C:\vq_instalador.log
#include <windows.h>

#include <cstdio>

#include "tests/tools/ferramenta.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR argumentos, int) {
  ferramenta::DizQueComecou();
  char caminho[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, caminho, MAX_PATH);
  if (FILE* f = std::fopen("C:\\vq_instalador.log", "ab")) {
    std::fprintf(f, "%s|%s\r\n", caminho, argumentos ? argumentos : "");
    std::fclose(f);
  }
  return 0;
}
