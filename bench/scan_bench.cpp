// The cost of a scan tick over a desktop whose windows all passed already: per
// window one title read and one memory look-up, no class read, no check; and
// how many calls to the system (window functions and message-queue pumps) the
// scan makes per window, which under Wine is what a scan costs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Module1.h"
#include "engine/scan.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_windows.h"

namespace {

using vq::platform::Hwnd;

// A desktop whose window handles are their places in the Z order (1 = top), so
// the desktop itself costs next to nothing and the scan's own cost shows.
class DesktopRapido : public vq::platform::IWindowsApi {
 public:
  struct Janela {
    std::string classe, titulo;
    std::uint32_t pid;
  };
  std::vector<Janela> janelas;
  long leiturasClasse = 0;
  long chamadas = 0;  // every call, each a round trip to the window server under Wine

  Hwnd GetForegroundWindow() override { return ++chamadas, janelas.size() > 1 ? 2 : 0; }
  Hwnd GetWindow(Hwnd h, unsigned cmd) override {
    ++chamadas;
    if (cmd == vq::platform::kGwHwndFirst) return janelas.empty() ? 0 : 1;
    return h < janelas.size() ? h + 1 : 0;
  }
  int GetWindowTextLength(Hwnd h) override { return ++chamadas, Valida(h) ? static_cast<int>(janelas[h - 1].titulo.size()) : 0; }
  int GetWindowText(Hwnd h, char* buffer, int max) override {
    ++chamadas;
    if (max <= 0) return 0;
    const size_t n = Valida(h) ? janelas[h - 1].titulo.copy(buffer, static_cast<size_t>(max - 1)) : 0;
    buffer[n] = '\0';
    return static_cast<int>(n);
  }
  std::string GetClassName(Hwnd h, int max) override {
    ++chamadas;
    ++leiturasClasse;
    return Valida(h) ? janelas[h - 1].classe.substr(0, static_cast<size_t>(max - 1)) : std::string();
  }
  bool PostMessage(Hwnd, unsigned, std::uintptr_t, std::intptr_t) override { return true; }
  bool SendMessageTimeout(Hwnd, unsigned, std::uintptr_t, std::intptr_t, unsigned) override { return true; }
  Hwnd FindWindowEx(Hwnd, Hwnd, const std::string*, const std::string*) override { return 0; }
  bool IsWindow(Hwnd h) override { return ++chamadas, Valida(h); }
  std::uint32_t GetWindowProcessId(Hwnd h) override { return ++chamadas, Valida(h) ? janelas[h - 1].pid : 0; }
  std::uint32_t CurrentProcessId() override { return 1; }

 private:
  bool Valida(Hwnd h) const { return h >= 1 && h <= janelas.size(); }
};

class PumpVazio : public vq::platform::IMessagePump {
 public:
  long pumps = 0;  // each an empty PeekMessage at least
  void Pump() override { ++pumps; }
  void WaitForMessage(std::int64_t) override {}
};

void BM_TickSobreJanelasJaVistas(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vq::fake::FakeRegistryApi registry;
  vq::fake::FakeFileSystem files;
  vq::fake::FakeProfileApi profile(files);
  vq::fake::FakeShellFolders folders;
  vq::fake::FakeEnvironment environment;
  vq::fake::FakeClock clock;
  PumpVazio pump;
  DesktopRapido desktop;
  vq::fake::FakeShellApi shell;
  vq::Module1 m(vq::Servicos{registry, profile, files, folders, environment, clock, pump, desktop, shell});
  m.BloqueiaAdulto = m.BloqueiaBatePapo = m.BloqueiaRedesSociais = m.BloqueiaMessenger = true;
  m.BloqueiaDownload = m.BloqueiaPainel = m.BloqueiaRegedit = m.BloqueiaGerenciador = true;
  m.UsaListaLiberacao = m.UsaListaBloqueio = m.AplicativosAtivo = true;

  desktop.janelas.push_back({"VarnelQuimbarMW", "", 1});
  const char* classes[] = {"Chrome_WidgetWin_1", "MozillaWindowClass", "Notepad", "CabinetWClass", "IEFrame"};
  for (int i = 0; i < n; ++i) {
    desktop.janelas.push_back({classes[i % 5], "Página número " + std::to_string(i) + " - Google Chrome", 1000});
  }
  vq::VerificaJanelas(m);  // every window passes and is remembered
  desktop.leiturasClasse = 0;
  desktop.chamadas = 0;
  pump.pumps = 0;

  for (auto _ : state) vq::VerificaJanelas(m);

  if (desktop.leiturasClasse != 0) state.SkipWithError("a window that passed had its class read");
  // Calls to the system per window and scan, pumps included.
  state.counters["chamadas_por_janela"] =
      static_cast<double>(desktop.chamadas + pump.pumps) / (static_cast<double>(n) * static_cast<double>(state.iterations()));
  // Seconds per window (shown with its prefix: 180n is 180 ns); the same at 200
  // and 2000 windows, as the look-up costs the same at any size.
  state.counters["por_janela"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickSobreJanelasJaVistas)->Arg(200)->Arg(2000);

}  // namespace
