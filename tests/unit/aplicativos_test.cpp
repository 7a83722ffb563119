// The checks that recognise programs by window class and title: which windows
// they close, with which messages, and which alert goes with each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Aplicativos.h"
#include "engine/Verificacoes.h"
#include "engine/popup_model.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_windows.h"

namespace vq {
namespace {

using platform::Hwnd;

// Pop-ups in memory: each one put up is kept, its timers fire only when a test
// says so.
class Popups : public IPopups {
 public:
  class Janela : public IJanelaPopup {
   public:
    explicit Janela(std::shared_ptr<FrmPopup> f) : form_(std::move(f)) {}
    void Posiciona(int, int) override {}
    void DefineTopmost(bool) override {}
    void Mostra() override {}
    void LigaTimer(int, int) override {}
    void DesligaTimer(int) override {}
    void Redesenha() override {}
    void Descarrega() override {
      if (auto f = std::move(form_)) f->JanelaDestruida();
    }

   private:
    std::shared_ptr<FrmPopup> form_;
  };

  Tela LeTela() override { return {1024, 768, 96, 96}; }
  bool LeAreaTrabalho(Retangulo& area) override {
    area = {0, 0, 1024, 738};
    return true;
  }
  bool HaEntradaPendente() override { return false; }
  IJanelaPopup* Cria(std::shared_ptr<FrmPopup> form) override {
    postos.push_back(form);
    janelas_.push_back(std::make_unique<Janela>(std::move(form)));
    return janelas_.back().get();
  }

  std::vector<std::string> Textos() const {
    std::vector<std::string> out;
    for (const auto& f : postos) out.push_back(f->Label1());
    return out;
  }
  // Lets the pop-up slide in and its stay run out.
  static void FimDaEstadia(FrmPopup& f) {
    while (f.EstadoAtual() == FrmPopup::Estado::Entrando) f.Timer1_Timer();
    f.Timer2_Timer();
  }

  std::vector<std::shared_ptr<FrmPopup>> postos;  // every pop-up put up, oldest first

 private:
  std::vector<std::unique_ptr<Janela>> janelas_;
};

struct Motor {
  fake::FakeRegistryApi registry;
  fake::FakeFileSystem files;
  fake::FakeProfileApi profile{files};
  fake::FakeShellFolders folders;
  fake::FakeEnvironment environment;
  fake::FakeClock clock;
  fake::FakeMessagePump pump{&clock};
  fake::FakeWindowsApi windows;
  fake::FakeShellApi shell;
  Popups popups;
  Module1 m{Servicos{registry, profile, files, folders, environment, clock, pump, windows, shell}};

  Motor() {
    windows.ownPid = 7;
    m.popups = &popups;
  }

  DadosJanela Janela(const std::string& classe, const std::string& titulo, std::uint32_t pid = 1000) {
    DadosJanela j;
    j.Classe = classe;
    j.Titulo = titulo;
    j.hWnd = windows.Add(classe, titulo, pid);
    return j;
  }

  // "post QUIT, post CLOSE": what reached the desktop, in order.
  std::string Mensagens() const {
    std::string out;
    for (const auto& msg : windows.messages) {
      if (!out.empty()) out += ", ";
      out += msg.sent ? "send " : "post ";
      out += msg.msg == platform::kWmClose ? "CLOSE" : msg.msg == platform::kWmQuit ? "QUIT" : "?";
    }
    return out;
  }
};

// The switches that enable the checks of this file, one letter each.
//   G task manager, A applications, D downloads, P control panel, R registry
//   editor, M messengers, S social networks.
constexpr const char* kTodas = "GADPRMS";

void Liga(Module1& m, const std::string& chaves) {
  m.BloqueiaGerenciador = chaves.find('G') != std::string::npos;
  m.AplicativosAtivo = chaves.find('A') != std::string::npos;
  m.BloqueiaDownload = chaves.find('D') != std::string::npos;
  m.BloqueiaPainel = chaves.find('P') != std::string::npos;
  m.BloqueiaRegedit = chaves.find('R') != std::string::npos;
  m.BloqueiaMessenger = chaves.find('M') != std::string::npos;
  m.BloqueiaRedesSociais = chaves.find('S') != std::string::npos;
}

struct Passo {
  bool Module1::*chave;
  Veredito (*regra)(const Module1&, const DadosJanela&);
  bool (*verifica)(Module1&, DadosJanela&);
};

// The checks of this file in the order the scan runs them on one window: the
// foreground modern-app checks first, then (other windows only) task manager,
// applications, downloads, control panel, registry editor, and messengers last.
// The first that fires ends the work on the window; its rule's verdict is
// returned (none when nothing fired).
Veredito Examina(Module1& m, DadosJanela& j, bool appEmPrimeiroPlano) {
  std::vector<Passo> passos;
  if (appEmPrimeiroPlano) {
    passos.push_back({&Module1::BloqueiaMessenger, RegraMessengerApp, VerificaMessengerApp});
    passos.push_back({&Module1::BloqueiaRedesSociais, RegraRedesSociaisApp, VerificaRedesSociaisApp});
  }
  if (!j.Navegador) {
    passos.push_back({&Module1::BloqueiaGerenciador, RegraGerenciador, VerificaGerenciador});
    passos.push_back({&Module1::AplicativosAtivo, RegraAplicativos, VerificaAplicativos});
    passos.push_back({&Module1::BloqueiaDownload, RegraDownload, VerificaDownload});
    passos.push_back({&Module1::BloqueiaPainel, RegraPainel, VerificaPainel});
    passos.push_back({&Module1::BloqueiaRegedit, RegraRegedit, VerificaRegedit});
  }
  passos.push_back({&Module1::BloqueiaMessenger, RegraMessenger, VerificaMessenger});
  for (const auto& p : passos) {
    if (!(m.*p.chave)) continue;
    const Veredito v = p.regra(m, j);
    if (p.verifica(m, j)) return v;
  }
  return {};
}

struct Caso {
  std::string classe;
  std::string titulo;
  std::string chaves;      // switches on (letters above)
  std::string mensagens;   // what the window receives
  std::string aviso;       // the alert shown while alerts are on ("" none)
  bool frente = false;     // the foreground modern-app window in the scan's first look
  bool navegador = false;  // a browser window; then titulo is its title without the browser's name
};

const Caso kCasos[] = {
    // Task manager: by exact title alone, any class.
    {"TaskManagerWindow", "gerenciador de tarefas do windows", kTodas, "post QUIT",
     "Bloqueio do Gerenciador de Taredas"},
    {"#32770", "gerenciador de tarefas", kTodas, "post QUIT", "Bloqueio do Gerenciador de Taredas"},
    {"Qualquer", "windows task manager", kTodas, "post QUIT", "Bloqueio do Gerenciador de Taredas"},
    {"TaskManagerWindow", "gerenciador de tarefas - detalhes", kTodas, "", ""},
    {"TaskManagerWindow", "gerenciador de tarefas", "ADPRMS", "", ""},
    // The task manager comes before every other rule, even a messenger class.
    {"WindowsForms10.Window.8.app.0.1", "gerenciador de tarefas", kTodas, "post QUIT",
     "Bloqueio do Gerenciador de Taredas"},

    // Application words ("note" and "jogos"): whole words of the title.
    {"Notepad", "bloco de notas - note", kTodas, "post QUIT, post CLOSE",
     "Bloqueio de Aplicativos\rbloco de notas - note"},
    {"Notepad", "notes", kTodas, "", ""},
    {"Notepad", "note", kTodas, "post QUIT, post CLOSE", "Bloqueio de Aplicativos\rnote"},
    {"Jogo", "meus jogos favoritos", kTodas, "post QUIT, post CLOSE", "Bloqueio de Aplicativos\rmeus jogos favoritos"},
    {"Jogo", "jogosonline", kTodas, "", ""},
    {"Notepad", "bloco de notas - note", "GDPRMS", "", ""},
    // Applications come before the registry editor's rule.
    {"RegEdit_RegEdit", "note", kTodas, "post QUIT, post CLOSE", "Bloqueio de Aplicativos\rnote"},

    // Download dialogs.
    {"#32770", "download de arquivo - alerta de segurança", kTodas, "post CLOSE", "Bloqueio de Download Ativado"},
    {"MozillaDialogClass", "abrir setup.exe", kTodas, "post CLOSE", "Bloqueio de Download Ativado"},
    {"#32770", "abrir", kTodas, "", ""},
    {"MozillaDialogClass", "alerta de segurança", kTodas, "", ""},
    {"#32770", "alerta de segurança", "GAPRMS", "", ""},

    // Control Panel by its built-in titles (class "CabinetWClass" only).
    {"CabinetWClass", "painel de controle", kTodas, "post CLOSE", "Bloqueio do Painel de Controle Ativado"},
    {"CabinetWClass", "todos os itens do painel de controle", kTodas, "post CLOSE",
     "Bloqueio do Painel de Controle Ativado"},
    {"CabinetWClass", "painel de controle\\sistema", kTodas, "", ""},
    {"ExploreWClass", "painel de controle", kTodas, "", ""},
    {"CabinetWClass", "painel de controle", "GADRMS", "", ""},

    // Registry editor, by class (case matters).
    {"RegEdit_RegEdit", "editor do registro", kTodas, "post CLOSE", "Bloqueio do Editor do Registro Ativado"},
    {"regedit_regedit", "editor do registro", kTodas, "", ""},
    {"RegEdit_RegEdit", "editor do registro", "GADPMS", "", ""},

    // Desktop messengers.
    {"tSkMainForm", "skype - conta", kTodas, "post CLOSE", "Bloqueio Skype"},
    {"TLoginForm", "skype", kTodas, "post CLOSE", "Bloqueio Skype"},
    {"TLoginForm", "entrar", kTodas, "", ""},
    {"WindowsForms10.Window.8.app.0.1", "messenger", kTodas, "post QUIT", "Bloqueio Facebook Messenger"},
    {"WindowsForms10.Window.208.app.0.2", "planilha de gastos", kTodas, "post QUIT", ""},
    {"WindowsForms10.Windo", "messenger", kTodas, "", ""},
    {"windowsforms10.window.8.app", "messenger", kTodas, "", ""},
    {"Google Talk - Google Xmpp Client GUI Window", "google talk", kTodas, "post CLOSE",
     "Bloqueio de Messenger (Google Talk)"},
    {"__oxFrame.class__", "icq", kTodas, "post QUIT", "Bloqueio de Messenger (ICQ)"},
    {"YahooBuddyMain", "yahoo! messenger", kTodas, "post CLOSE", "Bloqueio de Messenger (Yahoo Messenger)"},
    {"IMWindowClass", "conversa", kTodas, "post QUIT", "Bloqueio de Messenger"},
    {"MsnMsgrUIManager", "", kTodas, "post QUIT", "Bloqueio de Messenger"},
    {"MsgrIMEWindowClass", "", kTodas, "post QUIT", "Bloqueio de Messenger"},
    {"MSBLWindowClass", "", kTodas, "post QUIT", "Bloqueio de Messenger"},
    {"MSNHiddenWindowClass", "", kTodas, "post QUIT", "Bloqueio de Messenger"},
    {"icoTrilly-Basic", "trillian", kTodas, "post QUIT", "Bloqueio de Messenger"},
    {"IMWindowClass", "windows live messenger", kTodas, "post QUIT", "Bloqueio de Messenger (Live Messenger)"},
    {"EMmainWindow", "zango easy messenger", kTodas, "post QUIT", "Bloqueio de Messenger"},
    {"EMmainWindow", "zango", kTodas, "", ""},
    {"Qualquer", "msn messenger", kTodas, "post QUIT", "Bloqueio de Messenger"},
    {"Qualquer", "windows live messenger", kTodas, "post QUIT", "Bloqueio de Messenger (Live Messenger)"},
    {"Qualquer", "windows live messenger 2011", kTodas, "", ""},
    {"tSkMainForm", "skype", "GADPRS", "", ""},

    // Web messengers: browser pages, through the block action (which sends its own messages).
    {"IEFrame", "messenger", kTodas, "", "Bloqueio de Messenger (Web Messenger)", false, true},
    {"Chrome_WidgetWin_1", "meebo.com - entrar", kTodas, "", "Bloqueio de Messenger (Web Messenger)", false, true},
    {"MozillaWindowClass", "google talk - mozilla firefox", kTodas, "", "Bloqueio de Messenger (Web Messenger)", false,
     true},
    {"IEFrame", "aim express", kTodas, "", "Bloqueio de Messenger (Web Messenger)", false, true},
    {"IEFrame", "aim express beta", kTodas, "", "", false, true},
    {"IEFrame", "google", kTodas, "", "", false, true},
    // A browser page meets none of the other windows' rules.
    {"IEFrame", "gerenciador de tarefas", kTodas, "", "", false, true},
    {"IEFrame", "messenger", "GADPRS", "", "", false, true},

    // The foreground modern-app window: a close sent, no alert.
    {"Windows.UI.Core.CoreWindow", "skype", kTodas, "send CLOSE", "", true},
    {"Windows.UI.Core.CoreWindow", "mensagens", kTodas, "send CLOSE", "", true},
    {"Windows.UI.Core.CoreWindow", "ftalk", kTodas, "send CLOSE", "", true},
    {"Windows.UI.Core.CoreWindow", "Skype", kTodas, "send CLOSE", "", true},
    {"Windows.UI.Core.CoreWindow", "skype preview", kTodas, "", "", true},
    {"Windows.UI.Core.CoreWindow", "pessoas", kTodas, "send CLOSE", "", true},
    {"Windows.UI.Core.CoreWindow", "pessoas e grupos", kTodas, "", "", true},
    {"Windows.UI.Core.CoreWindow", "twitter", kTodas, "send CLOSE", "", true},
    {"Windows.UI.Core.CoreWindow", "twitter - perfil", kTodas, "send CLOSE", "", true},
    {"Windows.UI.Core.CoreWindow", "facebook plus", kTodas, "send CLOSE", "", true},
    {"Windows.UI.Core.CoreWindow", "facebook now", kTodas, "send CLOSE", "", true},
    {"Windows.UI.Core.CoreWindow", "orkut", kTodas, "send CLOSE", "", true},
    {"Windows.UI.Core.CoreWindow", "meu twitter", kTodas, "", "", true},
    {"Windows.UI.Core.CoreWindow", "skype", "GADPRS", "", "", true},
    {"Windows.UI.Core.CoreWindow", "im+", "GADPRS", "send CLOSE", "", true},
    {"Windows.UI.Core.CoreWindow", "im+ pro", "GADPRM", "", "", true},
    {"Windows.UI.Core.CoreWindow", "twitter", "GADPRM", "", "", true},
    {"ApplicationFrameWindow", "twitter", kTodas, "", "", true},
    // The same app away from the foreground is not examined by these rules.
    {"Windows.UI.Core.CoreWindow", "twitter", kTodas, "", "", false},
};

TEST(Aplicativos, EveryRuleGivesItsMessagesAndAlert) {
  for (const auto& c : kCasos) {
    for (const bool exibeAviso : {true, false}) {
      SCOPED_TRACE("class '" + c.classe + "' title '" + c.titulo + "' switches " + c.chaves +
                   (exibeAviso ? " alerts on" : " alerts off"));
      Motor motor;
      Module1& m = motor.m;
      m.ListaAplicativos = {"", "note", "jogos"};
      m.ExibeAviso = exibeAviso;
      Liga(m, c.chaves);
      DadosJanela j = motor.Janela(c.classe, c.titulo);
      j.Navegador = c.navegador;
      if (c.navegador) j.TituloLimpo = c.titulo;

      const Veredito v = Examina(m, j, c.frente);

      if (c.navegador) {
        EXPECT_EQ(v.fecho == Fecho::AcaoBloqueio, !c.aviso.empty()) << "web messengers go through the block action";
      } else {
        EXPECT_EQ(motor.Mensagens(), c.mensagens);
      }
      EXPECT_EQ(v.aviso, c.aviso);
      const auto esperados =
          exibeAviso && !c.aviso.empty() ? std::vector<std::string>{c.aviso} : std::vector<std::string>{};
      EXPECT_EQ(motor.popups.Textos(), esperados);
    }
  }
}

TEST(Aplicativos, ProgramsOwnWindowsAreNeverClosed) {
  // Every rule that fires on another program's window leaves the same window of
  // this program alone: the check reports that it did nothing.
  for (const auto& c : kCasos) {
    if (c.mensagens.empty()) continue;
    SCOPED_TRACE("class '" + c.classe + "' title '" + c.titulo + "'");
    Motor motor;
    motor.m.ListaAplicativos = {"", "note", "jogos"};
    Liga(motor.m, c.chaves);
    DadosJanela j = motor.Janela(c.classe, c.titulo, motor.windows.ownPid);
    motor.m.ExibeAviso = true;
    EXPECT_EQ(Examina(motor.m, j, c.frente).fecho, Fecho::Nenhum);
    EXPECT_EQ(motor.Mensagens(), "");
    EXPECT_TRUE(motor.popups.postos.empty());
  }

  // The application dialog's title holds its own word.
  Motor motor;
  motor.m.ListaAplicativos = {"", "aplicativos"};
  DadosJanela dialogo = motor.Janela("#32770", "vn - bloqueio de aplicativos", motor.windows.ownPid);
  DadosJanela outro = motor.Janela("#32770", "loja de aplicativos");
  EXPECT_FALSE(VerificaAplicativos(motor.m, dialogo));
  EXPECT_TRUE(VerificaAplicativos(motor.m, outro));
  EXPECT_TRUE(motor.windows.MessagesTo(dialogo.hWnd).empty());
  EXPECT_EQ(motor.windows.MessagesTo(outro.hWnd).size(), 2u);
}

TEST(Aplicativos, HandleZeroIsNeverSentAnything) {
  // PostMessage to handle 0 would land in this program's own queue: a quit
  // there would end the blocker.
  Motor motor;
  motor.m.ListaAplicativos = {"", "note"};
  DadosJanela j;
  j.Titulo = "windows task manager";
  EXPECT_FALSE(VerificaGerenciador(motor.m, j));
  j.Classe = "RegEdit_RegEdit";
  EXPECT_FALSE(VerificaRegedit(motor.m, j));
  j.Titulo = "note";
  EXPECT_FALSE(VerificaAplicativos(motor.m, j));
  EXPECT_TRUE(motor.windows.messages.empty());
}

TEST(Aplicativos, EmptyApplicationWordsNeverMatch) {
  // The stored list ";jogos;" splits into "", "jogos", "": the empty last word
  // must not close every window whose title holds two blanks in a row.
  Motor motor;
  motor.m.ListaAplicativos = {"", "jogos", ""};
  for (const std::string titulo : {"abc  def", "abc - def", "", " "}) {
    DadosJanela j = motor.Janela("Notepad", titulo);
    EXPECT_FALSE(VerificaAplicativos(motor.m, j)) << "'" << titulo << "'";
  }
  DadosJanela jogos = motor.Janela("Jogo", "meus jogos");
  EXPECT_TRUE(VerificaAplicativos(motor.m, jogos));
  EXPECT_EQ(motor.Mensagens(), "post QUIT, post CLOSE");

  Motor soSeparador;  // LA ";"
  soSeparador.m.ListaAplicativos = {"", ""};
  DadosJanela j = soSeparador.Janela("Notepad", "abc  def");
  EXPECT_FALSE(VerificaAplicativos(soSeparador.m, j));
}

TEST(Aplicativos, WordBeforeTheFirstSeparatorIsNotAWord) {
  // Element 0 holds what came before the first ";" of the stored list.
  Motor motor;
  motor.m.ListaAplicativos = {"note", "jogos"};
  DadosJanela j = motor.Janela("Notepad", "note");
  EXPECT_FALSE(VerificaAplicativos(motor.m, j));
}

TEST(Aplicativos, QuitThenTwoYieldsThenClose) {
  Motor motor;
  motor.m.ListaAplicativos = {"", "note"};
  DadosJanela j = motor.Janela("Notepad", "bloco de notas - note");
  std::vector<std::string> vistoNasPausas;
  motor.pump.onPump = [&] { vistoNasPausas.push_back(motor.Mensagens()); };

  EXPECT_TRUE(VerificaAplicativos(motor.m, j));

  EXPECT_EQ(vistoNasPausas, (std::vector<std::string>{"post QUIT", "post QUIT"}));
  EXPECT_EQ(motor.Mensagens(), "post QUIT, post CLOSE");
  EXPECT_EQ(motor.windows.Find(j.hWnd), nullptr);
}

TEST(Aplicativos, WindowGoneDuringTheYieldsStillCountsAsClosed) {
  Motor motor;
  motor.m.ListaAplicativos = {"", "note"};
  DadosJanela j = motor.Janela("Notepad", "note");
  motor.pump.onPump = [&] { motor.windows.Remove(j.hWnd); };
  EXPECT_TRUE(VerificaAplicativos(motor.m, j));
  EXPECT_EQ(motor.Mensagens(), "post QUIT");
}

TEST(Aplicativos, HandleTakenByOneOfOurWindowsDuringTheYieldsGetsNoClose) {
  Motor motor;
  motor.m.ListaAplicativos = {"", "note"};
  DadosJanela j = motor.Janela("Notepad", "note");
  motor.pump.onPump = [&] { motor.windows.Find(j.hWnd)->pid = motor.windows.ownPid; };
  EXPECT_TRUE(VerificaAplicativos(motor.m, j));
  EXPECT_EQ(motor.Mensagens(), "post QUIT");
}

TEST(Aplicativos, CloseToAHungModernAppNeverWaitsLong) {
  for (auto verifica : {VerificaMessengerApp, VerificaRedesSociaisApp}) {
    Motor motor;
    DadosJanela j = motor.Janela("Windows.UI.Core.CoreWindow", "im+");
    motor.windows.Find(j.hWnd)->hung = true;
    EXPECT_TRUE(verifica(motor.m, j));
    ASSERT_EQ(motor.windows.messages.size(), 1u);
    EXPECT_TRUE(motor.windows.messages[0].sent);
    EXPECT_EQ(motor.windows.messages[0].timeoutMs, 1000u);
    EXPECT_NE(motor.windows.Find(j.hWnd), nullptr);
  }
}

// The application alert: one at a time, and never stopped for good.
class AvisoAplicativo : public ::testing::Test {
 protected:
  void SetUp() override {
    m.ListaAplicativos = {"", "note"};
    m.ExibeAviso = true;
  }
  DadosJanela Teimosa(const std::string& titulo) {
    DadosJanela j = motor.Janela("Notepad", titulo);
    motor.windows.Find(j.hWnd)->closesOnRequest = false;
    return j;
  }
  Hwnd Fecha(const std::string& titulo) {
    DadosJanela j = motor.Janela("Notepad", titulo);
    EXPECT_TRUE(VerificaAplicativos(m, j));
    return j.hWnd;
  }
  std::vector<std::string> Textos() const { return motor.popups.Textos(); }
  static std::string Aviso(const std::string& titulo) { return "Bloqueio de Aplicativos\r" + titulo; }

  Motor motor;
  Module1& m = motor.m;
};

TEST_F(AvisoAplicativo, OnlyTheFirstOfTwoWindowsGetsAnAlert) {
  const Hwnd primeira = Fecha("note - um");
  Fecha("note - dois");
  EXPECT_EQ(Textos(), std::vector<std::string>{Aviso("note - um")});
  EXPECT_EQ(m.AplicativoAvisado, primeira);
  EXPECT_EQ(motor.Mensagens(), "post QUIT, post CLOSE, post QUIT, post CLOSE");
}

TEST_F(AvisoAplicativo, NoneWhileAlertsAreOff) {
  m.ExibeAviso = false;
  Fecha("note");
  EXPECT_TRUE(Textos().empty());
  EXPECT_EQ(m.AplicativoAvisado, 0u);
}

TEST_F(AvisoAplicativo, NextAlertShowsOnceThePopUpsStayEnds) {
  Fecha("note - um");
  Popups::FimDaEstadia(*motor.popups.postos.at(0));
  EXPECT_EQ(m.AplicativoAvisado, 0u);
  const Hwnd segunda = Fecha("note - dois");
  EXPECT_EQ(Textos(), (std::vector<std::string>{Aviso("note - um"), Aviso("note - dois")}));
  EXPECT_EQ(m.AplicativoAvisado, segunda);
}

TEST_F(AvisoAplicativo, PopUpClosedByHandHoldsAlertsOnlyForAnAlertsLife) {
  Fecha("note - um");
  motor.popups.postos.at(0)->imgclose_Click();
  motor.clock.Advance(2999);
  Fecha("note - dois");
  EXPECT_EQ(Textos().size(), 1u);
  motor.clock.Advance(1);
  const Hwnd terceira = Fecha("note - tres");
  EXPECT_EQ(Textos(), (std::vector<std::string>{Aviso("note - um"), Aviso("note - tres")}));
  EXPECT_EQ(m.AplicativoAvisado, terceira);
}

TEST_F(AvisoAplicativo, WindowLeftWithoutAPopUpHoldsNoOtherBack) {
  // A window that refuses to close outlives its pop-up, and gets no second one
  // while it stays open with that title; it is examined again on every tick and
  // must not keep the alerts of other windows away.
  DadosJanela teimosa = Teimosa("note - teimosa");
  EXPECT_TRUE(VerificaAplicativos(m, teimosa));
  Popups::FimDaEstadia(*motor.popups.postos.at(0));

  EXPECT_TRUE(VerificaAplicativos(m, teimosa));
  EXPECT_EQ(m.AplicativoAvisado, 0u);
  Fecha("note - outra");
  EXPECT_EQ(Textos(), (std::vector<std::string>{Aviso("note - teimosa"), Aviso("note - outra")}));
}

TEST_F(AvisoAplicativo, TwoWindowsTakingTurnsHoldNoOtherBack) {
  DadosJanela a = Teimosa("note - a");
  DadosJanela b = Teimosa("note - b");
  for (int tick = 0; tick < 3; ++tick) {
    EXPECT_TRUE(VerificaAplicativos(m, a));
    EXPECT_TRUE(VerificaAplicativos(m, b));
    for (const auto& f : motor.popups.postos) Popups::FimDaEstadia(*f);
    motor.clock.Advance(100);
  }
  EXPECT_EQ(Textos(), (std::vector<std::string>{Aviso("note - a"), Aviso("note - b")}));
  EXPECT_TRUE(VerificaAplicativos(m, a));
  EXPECT_TRUE(VerificaAplicativos(m, b));
  Fecha("note - nova");
  EXPECT_EQ(Textos().back(), Aviso("note - nova"));
}

}  // namespace
}  // namespace vq
