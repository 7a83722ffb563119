// The checks that recognise programs by window class and title: which windows
// the scan closes through them, with which messages, and which alert goes with
// each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Aviso.h"
#include "engine/Verificacoes.h"
#include "engine/definicoes.h"
#include "engine/popup_model.h"
#include "engine/scan.h"
#include "tests/fake/fake_engine.h"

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
  bool HaEntradaPendente() override { return entradaPendente; }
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
  // Lets the pop-up slide in until it stands fully shown.
  static void Chegada(FrmPopup& f) {
    while (f.EstadoAtual() == FrmPopup::Estado::Entrando) f.Timer1_Timer();
  }
  // Lets the pop-up slide in and its stay run out.
  static void FimDaEstadia(FrmPopup& f) {
    Chegada(f);
    f.Timer2_Timer();
  }

  std::vector<std::shared_ptr<FrmPopup>> postos;  // every pop-up put up, oldest first
  bool entradaPendente = false;  // a slide step yields when input is waiting

 private:
  std::vector<std::unique_ptr<Janela>> janelas_;
};

// The engine on a desktop in memory, with the application words "note" and
// "jogos" and the site database's Control Panel titles "sistema" and "contas de
// usuário".
struct Motor {
  fake::FakeEngine e;
  Popups popups;
  Module1& m = e.m;
  fake::FakeWindowsApi& windows = e.windows;

  Motor() {
    m.popups = &popups;
    m.ListaAplicativos = {"", "note", "jogos"};
    DefinicoesSites d;
    d.TotalPainel = 2;
    d.TitulosPainel[1] = "sistema";
    d.TitulosPainel[2] = "contas de usuário";
    m.Definicoes = std::make_shared<const DefinicoesSites>(std::move(d));
  }

  // A window of another program (or of ours, by pid) below the others, and its record.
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

struct Caso {
  std::string classe;
  std::string titulo;
  std::string chaves;      // switches on (letters above)
  std::string mensagens;   // what the window receives (browser pages: left to the block action)
  std::string aviso;       // the alert shown while alerts are on ("" none)
  bool frente = false;     // the foreground window
  bool navegador = false;  // a browser page: blocked through the block action when aviso is set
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
    // Punctuation in the title counts as a blank.
    {"Notepad", "note.txt - bloco de notas", kTodas, "post QUIT, post CLOSE",
     "Bloqueio de Aplicativos\rnote.txt - bloco de notas"},
    {"Notepad", "(note)", kTodas, "post QUIT, post CLOSE", "Bloqueio de Aplicativos\r(note)"},
    {"Jogo", "jogos: paciência", kTodas, "post QUIT, post CLOSE", "Bloqueio de Aplicativos\rjogos: paciência"},
    {"Notepad", "notepad++", kTodas, "", ""},
    {"Notepad", "bloco de notas - note", "GDPRMS", "", ""},
    // Applications come before the registry editor's rule.
    {"RegEdit_RegEdit", "note", kTodas, "post QUIT, post CLOSE", "Bloqueio de Aplicativos\rnote"},

    // Download dialogs.
    {"#32770", "download de arquivo - alerta de segurança", kTodas, "post CLOSE", "Bloqueio de Download Ativado"},
    {"MozillaDialogClass", "abrir setup.exe", kTodas, "post CLOSE", "Bloqueio de Download Ativado"},
    {"#32770", "abrir", kTodas, "", ""},
    {"MozillaDialogClass", "alerta de segurança", kTodas, "", ""},
    {"#32770", "alerta de segurança", "GAPRMS", "", ""},

    // Control Panel by the site database's titles ("sistema", "contas de usuário"), any class.
    {"CabinetWClass", "sistema", kTodas, "post CLOSE", "Bloqueio do Painel de Controle"},
    {"#32770", "contas de usuário", kTodas, "post CLOSE", "Bloqueio do Painel de Controle"},
    {"CabinetWClass", "sistema e segurança", kTodas, "", ""},
    {"CabinetWClass", "sistema", "GADRMS", "", ""},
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
      motor.m.ExibeAviso = exibeAviso;
      Liga(motor.m, c.chaves);
      const Hwnd h = motor.windows.Add(c.classe, c.titulo);
      if (c.frente) motor.windows.foreground = h;

      VerificaJanelas(motor.m);

      if (c.navegador) {
        const bool bloqueada = motor.e.frm.bloqueados.ListCount() > 0;
        EXPECT_EQ(bloqueada, !c.aviso.empty()) << "web messengers go through the block action";
      } else {
        EXPECT_EQ(motor.Mensagens(), c.mensagens);
      }
      const auto esperados =
          exibeAviso && !c.aviso.empty() ? std::vector<std::string>{c.aviso} : std::vector<std::string>{};
      EXPECT_EQ(motor.popups.Textos(), esperados);
    }
  }
}

TEST(Aplicativos, ControlPanelTitlesAreReadUpToTheFiftyHeld) {
  DefinicoesSites d;
  d.TotalPainel = 300;  // more than the database could hold
  d.TitulosPainel[50] = "som";
  d.TitulosPainel[49] = "painel de controle";
  Motor motor;
  motor.m.Definicoes = std::make_shared<const DefinicoesSites>(std::move(d));
  motor.m.ExibeAviso = true;
  // Entries 1 to 48 are empty: they match no window, not even one without a title.
  DadosJanela semTitulo = motor.Janela("#32770", "");
  EXPECT_FALSE(VerificaPainel(motor.m, semTitulo));
  DadosJanela som = motor.Janela("#32770", "som");
  EXPECT_TRUE(VerificaPainel(motor.m, som));
  // A database title comes before the built-in ones.
  DadosJanela painel = motor.Janela("CabinetWClass", "painel de controle");
  EXPECT_TRUE(VerificaPainel(motor.m, painel));
  EXPECT_EQ(motor.popups.Textos(),
            (std::vector<std::string>{"Bloqueio do Painel de Controle", "Bloqueio do Painel de Controle"}));
}

TEST(Aplicativos, ProgramsOwnWindowsAreNeverClosed) {
  // Every window that a check closes for another program is left alone when it
  // is this program's own, whichever check meets it.
  const std::vector<bool (*)(Module1&, DadosJanela&)> verificacoes = {
      VerificaGerenciador, VerificaAplicativos, VerificaDownload,     VerificaPainel,
      VerificaRegedit,     VerificaMessenger,   VerificaMessengerApp, VerificaRedesSociaisApp};
  for (const auto& c : kCasos) {
    if (c.mensagens.empty()) continue;
    SCOPED_TRACE("class '" + c.classe + "' title '" + c.titulo + "'");
    Motor motor;
    motor.m.ExibeAviso = true;
    DadosJanela j = motor.Janela(c.classe, c.titulo, motor.windows.ownPid);
    for (auto verifica : verificacoes) EXPECT_FALSE(verifica(motor.m, j));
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
  DadosJanela j = motor.Janela("Notepad", "bloco de notas - note");
  std::vector<std::string> vistoNasPausas;
  motor.e.pump.onPump = [&] { vistoNasPausas.push_back(motor.Mensagens()); };

  EXPECT_TRUE(VerificaAplicativos(motor.m, j));

  EXPECT_EQ(vistoNasPausas, (std::vector<std::string>{"post QUIT", "post QUIT"}));
  EXPECT_EQ(motor.Mensagens(), "post QUIT, post CLOSE");
  EXPECT_EQ(motor.windows.Find(j.hWnd), nullptr);
}

TEST(Aplicativos, WindowGoneDuringTheYieldsStillCountsAsClosed) {
  Motor motor;
  DadosJanela j = motor.Janela("Notepad", "note");
  motor.e.pump.onPump = [&] { motor.windows.Remove(j.hWnd); };
  EXPECT_TRUE(VerificaAplicativos(motor.m, j));
  EXPECT_EQ(motor.Mensagens(), "post QUIT");
}

TEST(Aplicativos, HandleTakenByOneOfOurWindowsDuringTheYieldsGetsNoClose) {
  Motor motor;
  DadosJanela j = motor.Janela("Notepad", "note");
  motor.e.pump.onPump = [&] { motor.windows.Find(j.hWnd)->pid = motor.windows.ownPid; };
  EXPECT_TRUE(VerificaAplicativos(motor.m, j));
  EXPECT_EQ(motor.Mensagens(), "post QUIT");
}

TEST(Aplicativos, CloseToAHungModernAppNeverWaitsLong) {
  for (auto verifica : {VerificaMessengerApp, VerificaRedesSociaisApp}) {
    Motor motor;
    DadosJanela j = motor.Janela("Windows.UI.Core.CoreWindow", "im+");
    motor.windows.Find(j.hWnd)->hung = true;
    EXPECT_TRUE(verifica(motor.m, j));
    ASSERT_GE(motor.windows.messages.size(), 1u);
    EXPECT_EQ(motor.windows.messages[0].msg, platform::kWmClose);
    EXPECT_TRUE(motor.windows.messages[0].sent);
    EXPECT_EQ(motor.windows.messages[0].timeoutMs, 1000u);
    EXPECT_NE(motor.windows.Find(j.hWnd), nullptr);
    // The next close is not waited for.
    EXPECT_TRUE(verifica(motor.m, j));
    EXPECT_FALSE(motor.windows.messages.back().sent);
    EXPECT_EQ(motor.windows.messages.back().msg, platform::kWmClose);
  }
}

// The application alert: one at a time, and never stopped for good.
class AvisoAplicativo : public ::testing::Test {
 protected:
  void SetUp() override { m.ExibeAviso = true; }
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

TEST_F(AvisoAplicativo, NextAlertShowsOnceThePopUpHasGone) {
  struct Caso {
    const char* nome;
    void (*fim)(FrmPopup&);
  };
  const Caso casos[] = {
      {"its stay is over", [](FrmPopup& f) { Popups::FimDaEstadia(f); }},
      {"closed by hand while sliding in", [](FrmPopup& f) { f.imgclose_Click(); }},
      {"closed by hand while shown", [](FrmPopup& f) {
         Popups::Chegada(f);
         f.imgclose_Click();
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Motor outro;
    Module1& mm = outro.m;
    mm.ExibeAviso = true;
    auto fecha = [&](const std::string& titulo) {
      DadosJanela j = outro.Janela("Notepad", titulo);
      EXPECT_TRUE(VerificaAplicativos(mm, j));
      return j.hWnd;
    };
    fecha("note - um");
    fecha("note - dois");  // held back while the first pop-up is up
    c.fim(*outro.popups.postos.at(0));
    const Hwnd terceira = fecha("note - tres");
    EXPECT_EQ(outro.popups.Textos(), (std::vector<std::string>{Aviso("note - um"), Aviso("note - tres")}));
    EXPECT_EQ(mm.AplicativoAvisado, terceira);
  }
}

// On a busy machine the pop-up may slide in several times slower than its pace:
// the hold lasts as long, and its cap counts from when it stands fully shown.
TEST_F(AvisoAplicativo, SlowSlideInHoldsTheNextAlertsAndTheCapCountsFromArrival) {
  Fecha("note - um");
  FrmPopup& popup = *motor.popups.postos.at(0);
  // A tick every 80 ms instead of 15: it stands fully shown at its 46th tick,
  // 3680 ms after it was made, just within the 46 x 15 + 2000 + 1000 ms bound.
  for (int passo = 1; popup.EstadoAtual() == FrmPopup::Estado::Entrando; ++passo) {
    motor.e.clock.Advance(80);
    popup.Timer1_Timer();
    Fecha("note - dois " + std::to_string(passo));
    ASSERT_EQ(Textos().size(), 1u) << "tick " << passo;
  }
  EXPECT_EQ(motor.e.clock.nowMs, 46 * 80);

  motor.e.clock.Advance(2999);  // its stay timer is late
  Fecha("note - tres");
  EXPECT_EQ(Textos().size(), 1u);
  motor.e.clock.Advance(1);
  Fecha("note - quatro");
  EXPECT_EQ(Textos(), (std::vector<std::string>{Aviso("note - um"), Aviso("note - quatro")}));
}

// A pop-up that never finishes its slide-in holds the next application alerts no
// longer than a whole slide-in at its normal pace (46 ticks of 15 ms), the stay
// and a second after it was put up, however it moved meanwhile.
TEST_F(AvisoAplicativo, StalledSlideInHoldsTheNextAlertOnlyUntilItsBound) {
  constexpr std::int64_t kLimite = 46 * 15 + 2000 + 1000;
  struct Caso {
    const char* nome;
    int passos;        // steps it moves before it stalls
    int intervaloMs;   // the time between those steps
    bool modalNoTick;  // it stalls in a modal loop run by the yield of its next step
  };
  const Caso casos[] = {
      {"its timer refused", 0, 15, false},
      {"stalled halfway", 20, 15, false},
      {"crawling too slowly to arrive within the bound", 18, 200, false},
      {"ticks dropped while a modal window runs inside one", 10, 15, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Motor outro;
    Module1& mm = outro.m;
    mm.ExibeAviso = true;
    auto fecha = [&](const std::string& titulo) {
      DadosJanela j = outro.Janela("Notepad", titulo);
      EXPECT_TRUE(VerificaAplicativos(mm, j));
    };
    fecha("note - um");
    const std::int64_t posto = outro.e.clock.nowMs;
    // The scans after the stall: 1 ms before the bound the next alert is held
    // back, at the bound it is shown.
    auto noLimite = [&] {
      outro.e.clock.Advance(posto + kLimite - 1 - outro.e.clock.nowMs);
      fecha("note - dois");
      EXPECT_EQ(outro.popups.Textos().size(), 1u);
      outro.e.clock.Advance(1);
      fecha("note - tres");
      EXPECT_EQ(outro.popups.Textos(), (std::vector<std::string>{Aviso("note - um"), Aviso("note - tres")}));
    };

    FrmPopup& popup = *outro.popups.postos.at(0);
    for (int i = 0; i < c.passos; ++i) {
      outro.e.clock.Advance(c.intervaloMs);
      popup.Timer1_Timer();
      fecha("note - durante " + std::to_string(i));
      ASSERT_EQ(outro.popups.Textos().size(), 1u) << "step " << i;
    }
    ASSERT_EQ(popup.EstadoAtual(), FrmPopup::Estado::Entrando);
    if (!c.modalNoTick) {
      noLimite();
      continue;
    }
    // The modal loop dispatches the pop-up's ticks, which are dropped while one
    // is running, and the scan's.
    bool noModal = false;
    outro.e.pump.onPump = [&] {
      if (std::exchange(noModal, true)) return;
      for (int i = 0; i < 20; ++i) popup.Timer1_Timer();
      noLimite();
      for (int i = 0; i < 20; ++i) popup.Timer1_Timer();
    };
    outro.popups.entradaPendente = true;
    outro.e.clock.Advance(15);
    popup.Timer1_Timer();
    EXPECT_TRUE(noModal);
    EXPECT_EQ(popup.EstadoAtual(), FrmPopup::Estado::Entrando);
  }
}

TEST_F(AvisoAplicativo, AnotherPopUpsStayEndingKeepsTheHold) {
  DadosJanela pagina = motor.Janela("Chrome_WidgetWin_1", "proibida - google chrome");
  MostraAviso(m, pagina.hWnd, "Bloqueio de Conteúdo não permitido", 2000);
  Fecha("note - um");
  Popups::FimDaEstadia(*motor.popups.postos.at(0));
  Fecha("note - dois");
  EXPECT_EQ(Textos().back(), Aviso("note - um"));
  Popups::FimDaEstadia(*motor.popups.postos.at(1));
  Fecha("note - tres");
  EXPECT_EQ(Textos().back(), Aviso("note - tres"));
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
    motor.e.clock.Advance(100);
  }
  EXPECT_EQ(Textos(), (std::vector<std::string>{Aviso("note - a"), Aviso("note - b")}));
  EXPECT_TRUE(VerificaAplicativos(m, a));
  EXPECT_TRUE(VerificaAplicativos(m, b));
  Fecha("note - nova");
  EXPECT_EQ(Textos().back(), Aviso("note - nova"));
}

}  // namespace
}  // namespace vq
