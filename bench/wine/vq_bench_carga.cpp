// Loading a full site database (2000 patterns, 50 chat words, 50 Control Panel
// titles) with the real Windows file and profile functions, for timing under
// Wine or on Windows. Prints the median and the fastest of the runs.
//
//   vq_bench_carga.exe [RUNS]     (default 10)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "banco_cheio.h"
#include "engine/definicoes.h"
#include "engine/storage/modSpecialFolder.h"
#include "app/win32_servicos.h"

namespace {

// The 32-bit system folder is a scratch folder of this run.
class PastaDoBanco : public vq::platform::IShellFolders {
 public:
  explicit PastaDoBanco(std::string pasta) : pasta_(std::move(pasta)) {}
  std::optional<std::string> SpecialFolder(int csidl) override {
    if (csidl == vq::kCsidlSystemX86) return pasta_;
    return real_.SpecialFolder(csidl);
  }

 private:
  std::string pasta_;
  vq::win32::Win32ShellFolders real_;
};

double Agora() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return 1000.0 * static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  const int execucoes = std::max(1, argc > 1 ? std::atoi(argv[1]) : 10);
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(sizeof temp, temp);
  const std::string pasta = std::string(temp) + "vq_bench_carga_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(pasta.c_str(), nullptr);
  const std::string arquivo = pasta + "\\" + vq::kArquivoDefinicoes;

  vq::win32::ServicosWin32 s;
  PastaDoBanco pastas(pasta);
  vq::Module1 m{vq::Servicos{s.registry, s.profile, s.files, pastas, s.environment, s.clock, s.pump, s.windows,
                             s.shell, s.crypto}};
  if (!s.files.WriteWhole(arquivo, vq::bench::ArquivoCheio())) {
    std::fprintf(stderr, "cannot write %s\n", arquivo.c_str());
    return 1;
  }

  std::vector<double> tempos;
  for (int i = 0; i < execucoes; ++i) {
    const double inicio = Agora();
    vq::CarregaDefinicoes(m);
    tempos.push_back(Agora() - inicio);
  }
  const bool carregado = m.Definicoes && m.Definicoes->TotalSites == 2000 && m.Definicoes->TotalPainel == 50 &&
                         m.Definicoes->TotalBatePapo == 50;
  SetFileAttributesA(arquivo.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(arquivo.c_str());
  RemoveDirectoryA(pasta.c_str());
  if (!carregado) {
    std::fprintf(stderr, "the database did not load whole\n");
    return 1;
  }
  std::sort(tempos.begin(), tempos.end());
  std::printf("CarregaDefinicoes, 2000 patterns: median %.1f ms, fastest %.1f ms over %d runs\n",
              tempos[tempos.size() / 2], tempos.front(), execucoes);
  return 0;
}
