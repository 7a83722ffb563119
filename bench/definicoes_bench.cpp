// Loading a full site database (2000 patterns, 50 chat words, 50 Control Panel
// titles) from user_01.dat into the engine, on the in-memory file system.
#include <benchmark/benchmark.h>

#include "banco_cheio.h"
#include "engine/definicoes.h"
#include "unit/sites_fixture.h"

namespace {

void BM_CarregaDefinicoes_BancoCheio(benchmark::State& state) {
  vq::testing::MotorFalso f;
  f.files.AddFile("C:\\windows\\syswow64\\user_01.dat", vq::bench::ArquivoCheio());
  for (auto _ : state) {
    vq::CarregaDefinicoes(f.m);
    benchmark::DoNotOptimize(f.m.Definicoes);
  }
  if (f.m.Definicoes->TotalSites != 2000 || f.m.Definicoes->TotalPainel != 50) state.SkipWithError("not loaded");
  state.SetLabel("2000 patterns");
}
BENCHMARK(BM_CarregaDefinicoes_BancoCheio)->Unit(benchmark::kMillisecond);

}  // namespace
