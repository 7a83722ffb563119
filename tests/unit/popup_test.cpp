// The alert pop-up: where it appears, how it slides, when it sounds, and which
// alerts get no pop-up.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Aviso.h"
#include "engine/Bloqueio.h"
#include "engine/popup_model.h"
#include "engine/scan.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_windows.h"

namespace {

using vq::FrmPopup;
using vq::platform::Hwnd;

// Declared ahead because FakeJanela keeps a reference to its owner, and LigaTimer needs the
// owner's clock.
class FakePopups;

// A pop-up window in memory. Its timers run on FakePopups' virtual clock.
class FakeJanela : public vq::IJanelaPopup {
 public:
  // weak watches the form while form_ holds a share of it; once Destroi lets go of form_, weak
  // expires only if nothing else holds the form, and tests use that to check the form was freed.
  FakeJanela(FakePopups& dono, std::shared_ptr<FrmPopup> form) : weak(form), dono_(dono), form_(std::move(form)) {}

  // Every interface call starts with Uso, so any call made after the window is destroyed is
  // counted.
  void Posiciona(int leftPx, int topPx) override {
    Uso();
    x = leftPx;
    y = topPx;
    // Every top is kept in order, so tests can count the slide's steps and check single positions.
    ys.push_back(topPx);
  }
  void DefineTopmost(bool t) override {
    Uso();
    topmost = t;
  }
  void Mostra() override {
    Uso();
    visivel = true;
  }
  void LigaTimer(int id, int ms) override;
  void DesligaTimer(int id) override {
    Uso();
    timers.erase(id);
  }
  void Redesenha() override { Uso(); }
  void Descarrega() override {
    Uso();
    Destroi();
  }
  // The window goes (DestroyWindow): it tells the form and lets go of it.
  void Destroi() {
    destruida = true;
    timers.clear();
    // Moving form_ out empties it before JanelaDestruida runs, so a Dispara or Clica during or
    // after that finds no form and does nothing; a second Destroi also does nothing.
    if (auto f = std::move(form_)) f->JanelaDestruida();
  }
  // Fires a timer's tick as WM_TIMER would, holding the form for the call as the
  // window procedure does.
  void Dispara(int id) {
    // The copy keeps the form alive through the tick even when the tick destroys the window and
    // empties form_.
    auto f = form_;
    if (!f) return;
    if (id == vq::kTimer1) f->Timer1_Timer();
    if (id == vq::kTimer2) f->Timer2_Timer();
    if (id == vq::kTimer3) f->Timer3_Timer();
  }
  void Clica() {
    if (auto f = form_) f->imgclose_Click();
  }

  // intervalo is in milliseconds; proximo is the virtual time of the next firing.
  struct Timer {
    int intervalo;
    std::int64_t proximo;
  };
  int x = 0, y = 0;
  std::vector<int> ys;
  bool topmost = false, visivel = false, destruida = false;
  // Tests require this count to stay 0.
  int usosDepoisDeDestruida = 0;
  std::map<int, Timer> timers;
  std::weak_ptr<FrmPopup> weak;

 private:
  void Uso() {
    if (destruida) ++usosDepoisDeDestruida;
  }
  FakePopups& dono_;
  std::shared_ptr<FrmPopup> form_;
};

// FakePopups keeps every window it creates, destroyed ones included, in creation order, so tests
// can index them. areaOk, entradaPendente and falhaCriacao switch the work-area read, pending
// input and window creation. agora is the virtual clock in milliseconds.
class FakePopups : public vq::IPopups {
 public:
  // 1024×768 at 96 dpi. The work area below leaves a 30-pixel strip at the bottom.
  vq::Tela tela{1024, 768, 96, 96};
  vq::Retangulo area{0, 0, 1024, 738};
  bool areaOk = true;
  bool entradaPendente = false;
  bool falhaCriacao = false;
  std::int64_t agora = 0;
  std::vector<std::unique_ptr<FakeJanela>> janelas;

  vq::Tela LeTela() override { return tela; }
  // a is written only on success.
  bool LeAreaTrabalho(vq::Retangulo& a) override {
    if (areaOk) a = area;
    return areaOk;
  }
  bool HaEntradaPendente() override { return entradaPendente; }
  vq::IJanelaPopup* Cria(std::shared_ptr<FrmPopup> form) override {
    if (falhaCriacao) return nullptr;
    janelas.push_back(std::make_unique<FakeJanela>(*this, std::move(form)));
    return janelas.back().get();
  }

  // Lets ms milliseconds of virtual time pass, firing due timers in id order.
  void Corre(std::int64_t ms) {
    // Time moves one millisecond at a time, visiting windows in creation order and their timers in
    // id order. A window created during a tick is reached in the same millisecond, because the
    // loop re-reads the size.
    for (std::int64_t fim = agora + ms; agora < fim;) {
      ++agora;
      for (size_t i = 0; i < janelas.size(); ++i) {
        for (int id : {vq::kTimer1, vq::kTimer2, vq::kTimer3}) {
          auto& t = janelas[i]->timers;
          auto it = t.find(id);
          // A timer turned off by an earlier handler is no longer found and is skipped.
          if (it == t.end() || it->second.proximo > agora) continue;
          // The next firing is set before the handler runs, so a handler that re-arms this timer
          // through LigaTimer replaces it.
          it->second.proximo += it->second.intervalo;
          janelas[i]->Dispara(id);
        }
      }
    }
  }
  // Runs until pop-up i is gone (or a limit); returns the time it went.
  std::int64_t CorreAteSumir(size_t i, std::int64_t limite = 20000) {
    while (!janelas[i]->destruida && agora < limite) Corre(1);
    // The limit is an absolute time, not a span; the value returned is the time at which the
    // window was seen to be gone.
    return agora;
  }
};

void FakeJanela::LigaTimer(int id, int ms) {
  Uso();
  // A timer first fires ms after it is turned on, counted from the owner's current virtual time.
  timers[id] = {ms, dono_.agora + ms};
}

// The fakes are wired into a Module1. profile and pump use files and clock, which are declared
// before them.
struct Ambiente {
  vq::fake::FakeRegistryApi registry;
  vq::fake::FakeFileSystem files;
  vq::fake::FakeProfileApi profile{files};
  vq::fake::FakeShellFolders folders;
  vq::fake::FakeEnvironment environment;
  vq::fake::FakeClock clock;
  vq::fake::FakeMessagePump pump{&clock};
  vq::fake::FakeWindowsApi windows;
  vq::fake::FakeShellApi shell;
  FakePopups popups;
  vq::Module1 m{{registry, profile, files, folders, environment, clock, pump, windows, shell}};

  // m.popups routes MostraAviso's windows through FakePopups. The sound file is expected in
  // PastaAplicativo, as blocked.wav.
  Ambiente() {
    m.popups = &popups;
    m.PastaAplicativo = "C:\\Program Files\\Varnel Quimbar";
  }
  FakeJanela& Popup(size_t i) { return *popups.janelas.at(i); }
  size_t Popups() const { return popups.janelas.size(); }
};

// ---- geometry --------------------------------------------------------------

TEST(PopupGeometria, WorkAreaAndDpiGiveStartAndTaskbarStrip) {
  // A pixel is 15 twips at 96 dpi, 12 at 120 and 10 at 144. barra is the gap under the work area,
  // (768 - 738) × 15 = 450, and is 0 when the taskbar is not at the bottom. top is the work area's
  // bottom, 738 × 15 = 11070. left is the screen width in twips less 5270: 15360 - 5270 = 10090,
  // or 672.67 px, shown as 673. The size is 5250 × 2250 twips, with halves rounded up: 438 × 188
  // at 120 dpi.
  struct Caso {
    const char* nome;
    vq::Tela tela;
    vq::Retangulo area;
    std::int32_t barra, left, top;  // twips
    int leftPx, topPx, larguraPx, alturaPx;
  };
  const Caso casos[] = {
      {"taskbar at the bottom", {1024, 768, 96, 96}, {0, 0, 1024, 738}, 450, 10090, 11070, 673, 738, 350, 150},
      {"taskbar at the top", {1024, 768, 96, 96}, {0, 30, 1024, 768}, 0, 10090, 11520, 673, 768, 350, 150},
      {"taskbar at the left", {1024, 768, 96, 96}, {60, 0, 1024, 768}, 0, 10090, 11520, 673, 768, 350, 150},
      {"taskbar at the right", {1280, 800, 96, 96}, {0, 0, 1220, 800}, 0, 13930, 12000, 929, 800, 350, 150},
      {"120 dpi", {1280, 800, 120, 120}, {0, 0, 1280, 760}, 480, 10090, 9120, 841, 760, 438, 188},
      {"144 dpi", {1920, 1080, 144, 144}, {0, 0, 1920, 1040}, 400, 13930, 10400, 1393, 1040, 525, 225},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto g = vq::CalculaGeometria(c.tela, c.area);
    EXPECT_EQ(g.alturaBarraTarefas, c.barra);
    EXPECT_EQ(g.left, c.left);
    EXPECT_EQ(g.top, c.top);
    EXPECT_EQ(g.PixelsX(g.left), c.leftPx);
    EXPECT_EQ(g.PixelsY(g.top), c.topPx);
    EXPECT_EQ(g.LarguraPx(), c.larguraPx);
    EXPECT_EQ(g.AlturaPx(), c.alturaPx);
  }
}

TEST(PopupGeometria, MostraAvisoStoresWorkAreaAndTaskbarHeight) {
  Ambiente a;
  a.popups.tela = {1280, 800, 96, 96};
  a.popups.area = {0, 0, 1280, 760};
  vq::MostraAviso(a.m, 0x42, "Bloqueio de Conteúdo não permitido", 2000);
  EXPECT_EQ(a.m.AreaTrabalho.Bottom, 760);
  EXPECT_EQ(a.m.AreaTrabalho.Right, 1280);
  // (800 - 760) × 15 = 600 twips.
  EXPECT_EQ(a.m.AlturaBarraTarefas, 600);
  ASSERT_EQ(a.Popups(), 1u);
  EXPECT_EQ(a.Popup(0).y, 760);  // its top on the work area's bottom: hidden behind the taskbar
  EXPECT_TRUE(a.Popup(0).visivel);
  EXPECT_EQ(a.popups.janelas[0]->weak.lock()->Label1(), "Bloqueio de Conteúdo não permitido");
}

// Without a work area there is no taskbar strip, so the pop-up rises from the screen's bottom.
// ys[0] is the first placement, so ys[45] follows the 45th step: 768 - 150.
TEST(PopupGeometria, WithoutAWorkAreaItRisesFromTheScreenBottom) {
  Ambiente a;
  a.popups.areaOk = false;
  vq::MostraAviso(a.m, 0x42, "x", 100);
  EXPECT_EQ(a.m.AlturaBarraTarefas, 0);
  a.popups.Corre(2000);
  EXPECT_EQ(a.Popup(0).ys.at(45), 768 - 150);
}

// ---- slide, stay, slide out --------------------------------------------------

TEST(PopupSequencia, SlidesIn50TwipsPer15MsStaysThenSlidesOutAndUnloads) {
  // The pop-up starts hidden behind the taskbar and rises in 45 steps of 50 twips every 15 ms,
  // covering its 2250-twip height. The 46th tick, at 690, makes it topmost and starts the stay on
  // Timer2. At 2690 it drops topmost and starts sliding out on Timer3.
  Ambiente a;  // 96 dpi: 50 twips are 3 1/3 pixels
  vq::MostraAviso(a.m, 0x42, "Bloqueio de Conteúdo não permitido", 2000);
  auto& p = a.Popup(0);
  auto form = p.weak.lock();
  EXPECT_EQ(form->EstadoAtual(), FrmPopup::Estado::Entrando);
  EXPECT_FALSE(p.topmost);

  // 45 steps of 50 twips bring the 2250-twip pop-up fully above the taskbar.
  a.popups.Corre(15 * 45);
  EXPECT_EQ(form->Top(), 11070 - 2250);
  EXPECT_EQ(p.y, 738 - 150);
  // The pixel rows are rounded: 11020 / 15 = 734.67 → 735, and 10970 / 15 = 731.33 → 731.
  EXPECT_EQ(p.ys[1], 735);  // 11020 twips
  EXPECT_EQ(p.ys[2], 731);  // 10970 twips
  EXPECT_FALSE(p.topmost);
  EXPECT_EQ(form->EstadoAtual(), FrmPopup::Estado::Entrando);

  // The next tick finds it in place: topmost, and the stay begins.
  a.popups.Corre(15);
  EXPECT_TRUE(p.topmost);
  EXPECT_EQ(form->EstadoAtual(), FrmPopup::Estado::Parado);
  EXPECT_EQ(p.timers.count(vq::kTimer1), 0u);
  EXPECT_EQ(p.timers.at(vq::kTimer2).intervalo, 2000);

  a.popups.Corre(1999);
  EXPECT_TRUE(p.topmost);
  a.popups.Corre(1);  // t = 2690
  EXPECT_FALSE(p.topmost);
  EXPECT_EQ(form->EstadoAtual(), FrmPopup::Estado::Saindo);
  EXPECT_EQ(p.timers.at(vq::kTimer3).intervalo, 15);
  // The test gives up its hold on the form so that weak can expire once the window lets go of it.
  form.reset();

  // 45 steps down, and the tick after them unloads it.
  EXPECT_EQ(a.popups.CorreAteSumir(0), 2690 + 15 * 46);
  // Gone at 2690 + 15 × 46 = 3380. ys holds the first placement plus 45 steps up and 45 steps
  // down.
  EXPECT_EQ(p.y, 738);
  EXPECT_EQ(p.ys.size(), 1u + 45u + 45u);
  EXPECT_EQ(p.usosDepoisDeDestruida, 0);
  EXPECT_TRUE(p.weak.expired());
}

// 690 ms to arrive, the alert's own 3500 ms stay, and 690 ms out: gone at 4880.
TEST(PopupSequencia, StayTimeIsTheAlertsOwn) {
  Ambiente a;
  vq::MostraAviso(a.m, 0x42, "Site liberado pelo usuário", 3500);
  EXPECT_EQ(a.popups.CorreAteSumir(0), 690 + 3500 + 15 * 46);
}

// No input is waiting for the first three slide ticks, so they add no pumps. The one tick with
// input waiting adds three. The run from 60 ms to 2705 ms, through the first slide-out step, adds
// two more.
TEST(PopupSequencia, YieldsTheWayEachSlideDoes) {
  Ambiente a;
  vq::MostraAviso(a.m, 0x42, "x", 2000);
  a.popups.Corre(15 * 3);
  EXPECT_EQ(a.pump.pumps, 0);  // no input waiting: the slide in does not yield
  a.popups.entradaPendente = true;
  a.popups.Corre(15);
  EXPECT_EQ(a.pump.pumps, 3);
  a.popups.entradaPendente = false;
  a.popups.Corre(690 + 2000 - a.popups.agora + 15);  // first step of the slide out
  EXPECT_EQ(a.pump.pumps, 5);
}

// Pop-ups 300 ms apart keep their own timers and share one position. The first is gone at 3380 and
// the second 300 ms later.
TEST(PopupSequencia, SeveralPopupsLiveAtOnceInTheSamePlace) {
  Ambiente a;
  a.windows.Add("IEFrame", "a");
  a.windows.Add("IEFrame", "b");
  vq::MostraAviso(a.m, a.windows.windows[0].hwnd, "Bloqueio de Conteúdo não permitido", 2000);
  a.popups.Corre(300);
  vq::MostraAviso(a.m, a.windows.windows[1].hwnd, "Bloqueio de Bate-Papo Ativado", 2000);
  ASSERT_EQ(a.Popups(), 2u);
  a.popups.Corre(1000);
  EXPECT_FALSE(a.Popup(0).destruida);
  EXPECT_FALSE(a.Popup(1).destruida);
  EXPECT_EQ(a.Popup(0).x, a.Popup(1).x);
  EXPECT_EQ(a.Popup(0).y, a.Popup(1).y);
  EXPECT_EQ(a.popups.CorreAteSumir(0), 3380);
  EXPECT_EQ(a.popups.CorreAteSumir(1), 3380 + 300);
}

// ---- the close picture and yields ----------------------------------------------

TEST(PopupFechar, ClickEndsItAtOnceInAnyState) {
  // A click while sliding in (0 and 100 ms), staying (1000) or sliding out (2800) destroys the
  // window at once, and 5000 further ms touch it no more.
  for (int quando : {0, 100, 1000, 2800}) {
    SCOPED_TRACE(quando);
    Ambiente a;
    vq::MostraAviso(a.m, 0x77, "Bloqueio de Aplicativos\rbloco de notas", 2000);
    a.popups.Corre(quando);
    auto& p = a.Popup(0);
    p.Clica();
    EXPECT_TRUE(p.destruida);
    EXPECT_TRUE(p.weak.expired());
    a.popups.Corre(5000);
    EXPECT_EQ(p.usosDepoisDeDestruida, 0);
  }
}

TEST(PopupFechar, WindowGoneDuringAYieldIsNotTouchedAgain) {
  // With input always waiting, every slide tick pumps. Once the clock reaches antes, the pump hook
  // fires nested ticks of the same pop-up and then closes or destroys it.
  struct Caso {
    const char* nome;
    std::int64_t antes;  // when yields start
    bool clique;         // closed by its picture, or destroyed from outside
  };
  for (const Caso c : {Caso{"slide in, click", 30, true}, Caso{"slide in, destroyed", 30, false},
                       Caso{"slide out, click", 2700, true}, Caso{"slide out, destroyed", 2700, false}}) {
    SCOPED_TRACE(c.nome);
    Ambiente a;
    a.popups.entradaPendente = true;
    a.pump.onPump = [&] {
      if (a.popups.agora < c.antes) return;
      auto& p = a.Popup(0);
      p.Dispara(vq::kTimer1);  // a nested tick of the same pop-up is dropped
      p.Dispara(vq::kTimer3);
      if (c.clique) {
        p.Clica();
      } else {
        p.Destroi();
      }
    };
    vq::MostraAviso(a.m, 0x42, "x", 2000);
    auto& p = a.Popup(0);
    a.popups.Corre(3000);
    EXPECT_TRUE(p.destruida);
    EXPECT_TRUE(p.weak.expired());
    EXPECT_EQ(p.usosDepoisDeDestruida, 0);
    // For antes 30 the tick at 15 moves and the tick at 30 moves before the window goes: two
    // moves. For 2700 there are 45 moves in and the one out at 2705: 46.
    const int passos = c.antes < 100 ? 2 : 46;  // moves before the window went
    EXPECT_EQ(p.ys.size(), static_cast<size_t>(passos + 1));
  }
}

// ---- sound ----------------------------------------------------------------------

TEST(PopupSom, SixWordsDecideWhichAlertsSound) {
  // Matching is case-sensitive: "Exceções" sounds but lower-case "exceções" does not. "Messenger"
  // alone is not enough, since the Live Messenger text stays silent. The empty text gives false.
  const struct {
    const char* texto;
    bool som;
  } casos[] = {
      {"Bloqueio de Conteúdo não permitido", true},
      {"Bloqueio de Bate-Papo Ativado", true},
      {"Bloqueio de Messenger (Web Messenger)", true},
      {"Orkut", true},
      {"sobre MySpace", true},
      {"Exceções", true},
      {"Site bloqueado pelo usuário", false},
      {"Bloqueado pelas exceções de palavra chave", false},  // lower-case: no match
      {"Bloqueio da Redes Sociais Ativado", false},
      {"Bloqueio de Aplicativos\rconteúdo proibido", false},
      {"Bloqueio de Messenger (Live Messenger)", false},
      {"", false},
  };
  for (const auto& c : casos) EXPECT_EQ(vq::AvisoTemSom(c.texto), c.som) << c.texto;
}

TEST(PopupSom, SoundsOnArrivalOnlyWithTheSwitchOnAndASoundWord) {
  // The sound plays once, on arrival at 690 ms and not at 689, and only when both SinalSonoro and
  // a sound word are present.
  const struct {
    const char* texto;
    bool sinal;
    size_t sons;
  } casos[] = {
      {"Bloqueio de Conteúdo não permitido", true, 1},
      {"Bloqueio de Conteúdo não permitido", false, 0},
      {"Site bloqueado pelo usuário", true, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    Ambiente a;
    a.m.SinalSonoro = c.sinal;
    vq::MostraAviso(a.m, 0x42, c.texto, 2000);
    a.popups.Corre(689);
    EXPECT_TRUE(a.shell.sounds.empty());
    a.popups.Corre(1);
    ASSERT_EQ(a.shell.sounds.size(), c.sons);
    if (c.sons) {
      EXPECT_EQ(a.shell.sounds[0], "C:\\Program Files\\Varnel Quimbar\\blocked.wav");
    }
    a.popups.CorreAteSumir(0);
    EXPECT_EQ(a.shell.sounds.size(), c.sons);
  }
}

// ---- which alerts get a pop-up ----------------------------------------------------

TEST(PopupRepeticao, SameWindowTwiceInARowGetsOnePopup) {
  // A second alert for the same window straight after the first gets no pop-up, whatever its text.
  Ambiente a;
  const Hwnd w = a.windows.Add("IEFrame", "página proibida");
  vq::MostraAviso(a.m, w, "Bloqueio de Conteúdo não permitido", 2000);
  vq::MostraAviso(a.m, w, "Site bloqueado pelo usuário", 2000);
  EXPECT_EQ(a.Popups(), 1u);
  EXPECT_EQ(a.m.UltimoHwndAvisado, w);
}

// Each window remembers the title it was alerted with, so two windows taking turns get one pop-up
// each. A new title in w1 gives a third pop-up, which is not repeated. A new handle with an old
// title gives a fourth.
TEST(PopupRepeticao, RefusingWindowsTakingTurnsGetOnePopupEachWhileOpenWithThatTitle) {
  Ambiente a;
  const Hwnd w1 = a.windows.Add("IEFrame", "proibida um");
  const Hwnd w2 = a.windows.Add("MozillaWindowClass", "proibida dois");
  for (int tick = 0; tick < 10; ++tick) {
    vq::MostraAviso(a.m, w1, "Bloqueio de Conteúdo não permitido", 2000);
    vq::MostraAviso(a.m, w2, "Bloqueio de Conteúdo não permitido", 2000);
  }
  EXPECT_EQ(a.Popups(), 2u);

  // A new page in the first window is a new alert.
  a.windows.Find(w1)->title = "proibida três";
  vq::MostraAviso(a.m, w1, "Bloqueio de Conteúdo não permitido", 2000);
  vq::MostraAviso(a.m, w2, "Bloqueio de Conteúdo não permitido", 2000);
  vq::MostraAviso(a.m, w1, "Bloqueio de Conteúdo não permitido", 2000);
  EXPECT_EQ(a.Popups(), 3u);

  // A new window with a title seen before is a new alert.
  a.windows.Remove(w1);
  a.windows.Remove(w2);
  const Hwnd w3 = a.windows.Add("IEFrame", "proibida um");
  vq::MostraAviso(a.m, w3, "Bloqueio de Conteúdo não permitido", 2000);
  EXPECT_EQ(a.Popups(), 4u);
}

// A tab frame or a refusing window survives its block, shows another page, and
// comes back to the blocked one after another window's alert.
TEST(PopupRepeticao, WindowBackOnItsBlockedTitleAlertsAgainOnceTheScanSawAnotherTitle) {
  // The scan that sees w1 on another title makes the window's remembered title stale, so coming
  // back to the blocked title alerts again. Without that scan the return counts as a repeat.
  struct Caso {
    const char* nome;
    bool scanViuOutro;  // a scan ran while the window showed the other page
    size_t popups;
  };
  for (const Caso c : {Caso{"the scan saw the other page", true, 3}, Caso{"no scan in between", false, 2}}) {
    SCOPED_TRACE(c.nome);
    Ambiente a;
    a.m.SinalSonoro = true;
    const Hwnd w1 = a.windows.Add("Chrome_WidgetWin_1", "proibida - google chrome");
    const Hwnd w2 = a.windows.Add("MozillaWindowClass", "outra proibida - mozilla firefox");
    vq::MostraAviso(a.m, w1, "Bloqueio de Conteúdo não permitido", 2000);
    a.windows.Find(w1)->title = "exemplo - google chrome";
    if (c.scanViuOutro) vq::VerificaJanelas(a.m);
    a.windows.Find(w1)->title = "proibida - google chrome";
    vq::MostraAviso(a.m, w2, "Bloqueio de Conteúdo não permitido", 2000);
    vq::MostraAviso(a.m, w1, "Bloqueio de Conteúdo não permitido", 2000);
    // All pop-ups were made at time 0, so 700 ms lets every one of them arrive and sound.
    ASSERT_EQ(a.Popups(), c.popups);
    // Each pop-up sounds when it has arrived.
    a.popups.Corre(700);
    EXPECT_EQ(a.shell.sounds.size(), c.popups);
  }
}

// Over three rounds with a scan after each, only the first round's three alerts show. The overlong
// title still matches, because titles are compared cut to kTamanhoTituloGuardado.
TEST(PopupRepeticao, TitlesAreComparedAsTheScanReadsThemAndCutAsTheHistoryCutsThem) {
  Ambiente a;
  const std::string longo(vq::kTamanhoTituloGuardado + 100, 'x');
  const Hwnd w1 = a.windows.Add("IEFrame", "Página Proibida");
  const Hwnd w2 = a.windows.Add("IEFrame", longo);
  const Hwnd outra = a.windows.Add("IEFrame", "outra");
  for (int tick = 0; tick < 3; ++tick) {
    for (Hwnd h : {w1, w2, outra}) vq::MostraAviso(a.m, h, "Bloqueio de Conteúdo não permitido", 2000);
    vq::VerificaJanelas(a.m);
  }
  EXPECT_EQ(a.Popups(), 3u);
}

// Every closed window's alert shows, yet the per-window memory is pruned, so it never grows beyond
// kTamanhoMinimoVarredura entries.
TEST(PopupRepeticao, MemoryStaysBoundedOverManyClosedWindows) {
  Ambiente a;
  for (int i = 0; i < 2000; ++i) {
    const Hwnd h = a.windows.Add("IEFrame", std::to_string(i) + " proibida");
    vq::MostraAviso(a.m, h, "Bloqueio de Conteúdo não permitido", 2000);
    a.windows.Remove(h);
  }
  EXPECT_EQ(a.Popups(), 2000u);
  EXPECT_LE(a.m.PopupsPorJanela.Tamanho(), vq::MemoriaBloqueios::kTamanhoMinimoVarredura);
}

// These handles are not among the fake windows, so each alert gets a pop-up and nothing is
// remembered for them.
TEST(PopupRepeticao, WindowAlreadyGoneStillGetsItsPopup) {
  Ambiente a;  // an application window may be gone by the time its alert comes
  vq::MostraAviso(a.m, 0x5000, "Bloqueio de Aplicativos\rbloco de notas", 2000);
  vq::MostraAviso(a.m, 0x6000, "Bloqueio de Aplicativos\rbloco de notas", 2000);
  vq::MostraAviso(a.m, 0x5000, "Bloqueio de Aplicativos\rbloco de notas", 2000);
  EXPECT_EQ(a.Popups(), 3u);
  EXPECT_EQ(a.m.PopupsPorJanela.Tamanho(), 0u);
}

// When creation fails nothing is shown, and the next alert still gets its window. With no pop-up
// service nothing is shown, but UltimoHwndAvisado is still updated.
TEST(PopupRepeticao, NoWindowMadeOrNoServiceShowsNothingAndLaterAlertsStillWork) {
  Ambiente a;
  a.popups.falhaCriacao = true;
  vq::MostraAviso(a.m, 0x42, "x", 2000);
  EXPECT_EQ(a.Popups(), 0u);
  a.popups.falhaCriacao = false;
  vq::MostraAviso(a.m, 0x43, "x", 2000);
  EXPECT_EQ(a.Popups(), 1u);

  a.m.popups = nullptr;
  vq::MostraAviso(a.m, 0x44, "x", 2000);
  EXPECT_EQ(a.m.UltimoHwndAvisado, 0x44u);
}

}  // namespace
