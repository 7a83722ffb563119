// The exit codes of the commands that the end-to-end tests' agent answers, held to
// the contract of tests/tools/ferramenta.h: "no" (kNao) only where the answer
// really is no; a question the command could not put, or an action the system
// refused, is "could not" (kFalhou). A check for "gone" that took a "could not"
// as "no" would pass on nothing seen. The windows here belong to the test's own
// thread, so every message a command sends them is handled at once.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/senha.h"
#include "platform/fake/fake_crypto.h"
#include "platform/fake/fake_registry.h"
#include "tests/tools/comandos_senha.h"
#include "tests/tools/comandos_sonda.h"
#include "tests/tools/comandos_ui.h"

namespace {

using ferramenta::kFalhou;
using ferramenta::kNao;
using ferramenta::kSim;

constexpr char kClasse[] = "VqTesteCodigos";
constexpr char kTitulo[] = "VqTesteCodigos janela";
constexpr char kTituloRecusa[] = "VqTesteCodigos recusa";
constexpr int kEdit = 10;
constexpr int kRecusaTexto = 11;
constexpr int kLista = 12;
constexpr int kListaSemContagem = 13;
constexpr int kListaQueSomeAoContar = 14;
constexpr UINT kWmDpiChanged = 0x02E0;

// The top-level windows: one that handles WM_DPICHANGED (and keeps a close from
// outside waiting in its queue), one that refuses it.
LRESULT CALLBACK ProcJanela(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kWmDpiChanged) return 0;
  if (msg == WM_CLOSE) return 0;
  return DefWindowProcA(w, msg, wp, lp);
}
LRESULT CALLBACK ProcRecusa(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kWmDpiChanged) return 1;
  return DefWindowProcA(w, msg, wp, lp);
}

// Controls that misbehave: one refuses every text, one gives LB_ERR for its
// count, one goes while it answers its count.
LRESULT CALLBACK ProcControle(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  const int id = GetDlgCtrlID(w);
  if (id == kRecusaTexto && msg == WM_SETTEXT) return FALSE;
  if (id == kListaSemContagem && msg == LB_GETCOUNT) return LB_ERR;
  if (id == kListaQueSomeAoContar && msg == LB_GETCOUNT) {
    DestroyWindow(w);
    return 2;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

// A window that goes as soon as its title is read.
LRESULT CALLBACK ProcSomeAoLer(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_GETTEXT) {
    DestroyWindow(w);
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

void Registra(const char* classe, WNDPROC proc) {
  WNDCLASSA wc{};
  if (GetClassInfoA(GetModuleHandleA(nullptr), classe, &wc)) return;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = classe;
  RegisterClassA(&wc);
}

HWND Cria(const char* classe, const char* titulo, DWORD estilo, HWND pai = nullptr, int id = 0) {
  return CreateWindowExA(0, classe, titulo, estilo, 0, 0, 200, 100, pai,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// The icon of window w in the tray, as the program adds it (id 1).
bool AdicionaIcone(HWND w) {
  NOTIFYICONDATAA d{};
  d.cbSize = sizeof d;
  d.hWnd = w;
  d.uID = 1;
  d.uFlags = NIF_ICON;
  d.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
  return Shell_NotifyIconA(NIM_ADD, &d) != FALSE;
}

class ComandosCodigos : public ::testing::Test {
 protected:
  void SetUp() override {
    Registra(kClasse, ProcJanela);
    Registra("VqTesteCodigosRecusa", ProcRecusa);
    Registra("VqTesteCodigosControle", ProcControle);
    janela_ = Cria(kClasse, kTitulo, WS_OVERLAPPEDWINDOW);
    recusa_ = Cria("VqTesteCodigosRecusa", kTituloRecusa, WS_OVERLAPPEDWINDOW);
    ASSERT_NE(janela_, nullptr);
    ASSERT_NE(recusa_, nullptr);
    ASSERT_NE(Cria("EDIT", "", WS_CHILD, janela_, kEdit), nullptr);
    ASSERT_NE(Cria("VqTesteCodigosControle", "", WS_CHILD, janela_, kRecusaTexto), nullptr);
    HWND lista = Cria("LISTBOX", "", WS_CHILD | LBS_NOTIFY, janela_, kLista);
    ASSERT_NE(lista, nullptr);
    SendMessageA(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("primeira"));
    SendMessageA(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("segunda"));
    ASSERT_NE(Cria("VqTesteCodigosControle", "", WS_CHILD, janela_, kListaSemContagem), nullptr);
    ASSERT_NE(Cria("VqTesteCodigosControle", "", WS_CHILD, janela_, kListaQueSomeAoContar), nullptr);
  }
  void TearDown() override {
    NOTIFYICONDATAA d{};
    d.cbSize = sizeof d;
    d.hWnd = janela_;
    d.uID = 1;
    Shell_NotifyIconA(NIM_DELETE, &d);
    DestroyWindow(janela_);
    DestroyWindow(recusa_);
  }

  HWND janela_ = nullptr;
  HWND recusa_ = nullptr;
};

struct Caso {
  const char* ferramenta;
  Argumentos args;
  int esperado;
  const char* porque;  // a piece of what a failure must say; "" for none
};

int Executa(const Caso& c, Resposta& r) {
  const std::string f = c.ferramenta;
  return f == "vq_ui" ? comandos_ui::Executa(c.args, r) : comandos_sonda::Executa(c.args, r);
}

void Confere(const Caso& c) {
  std::string linha = c.ferramenta;
  for (const auto& a : c.args) linha += " " + a;
  SCOPED_TRACE(linha);
  Resposta r;
  EXPECT_EQ(Executa(c, r), c.esperado) << r.erro;
  EXPECT_EQ(r.codigo, c.esperado);
  if (c.esperado != kSim) {
    EXPECT_NE(r.erro.find(c.porque), std::string::npos) << r.erro;
  }
}

TEST_F(ComandosCodigos, ActionsAreDoneNotThereOrRefused) {
  const std::string edit = std::to_string(kEdit), recusa = std::to_string(kRecusaTexto);
  const Caso casos[] = {
      {"vq_ui", {"type", kTitulo, edit, "abc"}, kSim, ""},
      {"vq_ui", {"type", kTitulo, recusa, "abc"}, kFalhou, "refused the text"},
      {"vq_ui", {"click", kTitulo, edit}, kSim, ""},
      {"vq_ui", {"key", kTitulo, edit, "13"}, kSim, ""},
      {"vq_ui", {"dpichanged", kTitulo, "144"}, kSim, ""},
      {"vq_ui", {"dpichanged", kTituloRecusa, "144"}, kFalhou, "WM_DPICHANGED was not handled"},
      {"vq_probe", {"close", kTitulo}, kSim, ""},
      {"vq_probe", {"close", "VqTesteCodigos nenhuma"}, kNao, "no window"},
  };
  for (const auto& c : casos) Confere(c);
}

TEST_F(ComandosCodigos, AListIsReadWholeOrNotAtAll) {
  const Caso casos[] = {
      {"vq_probe", {"items", kClasse, std::to_string(kLista)}, kSim, ""},
      {"vq_probe", {"items", kClasse, "99"}, kNao, "no list"},
      {"vq_probe", {"items", "VqTesteCodigosNenhuma", std::to_string(kLista)}, kNao, "no list"},
      {"vq_probe", {"items", kClasse, std::to_string(kListaSemContagem)}, kFalhou, "count"},
      {"vq_probe", {"items", kClasse, std::to_string(kListaQueSomeAoContar)}, kFalhou, "did not answer"},
      {"vq_ui", {"itempoint", kTitulo, std::to_string(kLista), "1"}, kSim, ""},
      {"vq_ui", {"itempoint", kTitulo, std::to_string(kLista), "5"}, kNao, "no such list entry"},
  };
  for (const auto& c : casos) Confere(c);
  Resposta r;
  ASSERT_EQ(comandos_sonda::Executa({"items", kClasse, std::to_string(kLista)}, r), kSim);
  EXPECT_EQ(r.saida, "0 0 primeira\n0 0 segunda\n");
}

// A window that goes while the list is walked cuts the walk short: the windows
// below it are still listed.
TEST_F(ComandosCodigos, TheWindowListHoldsTheWindowsBelowOneThatWent) {
  Registra("VqTesteCodigosSome", ProcSomeAoLer);
  HWND some = Cria("VqTesteCodigosSome", "", WS_POPUP);
  ASSERT_NE(some, nullptr);
  // Made last, it lies above the test's other windows.
  char hex[32];
  std::snprintf(hex, sizeof hex, "%p ", static_cast<void*>(janela_));
  Resposta r;
  ASSERT_EQ(comandos_sonda::Executa({"list"}, r), kSim) << r.erro;
  EXPECT_FALSE(IsWindow(some));
  EXPECT_NE(r.saida.find(hex), std::string::npos) << r.saida;
  EXPECT_EQ(r.saida.find("VqTesteCodigosSome|"), std::string::npos) << r.saida;
}

TEST_F(ComandosCodigos, AFileIsThereNotThereOrCannotBeLookedAt) {
  char pasta[MAX_PATH] = {};
  ASSERT_GT(GetTempPathA(sizeof pasta, pasta), 0u);
  char arquivo[MAX_PATH] = {};
  ASSERT_NE(GetTempFileNameA(pasta, "vqc", 0, arquivo), 0u);
  const std::string base = pasta;
  const Caso casos[] = {
      {"vq_probe", {"attrib", arquivo}, kSim, ""},
      {"vq_probe", {"attrib", base + "vq-nenhum.txt"}, kNao, "nothing at"},
      {"vq_probe", {"attrib", base + "vq-nenhuma\\vq-nenhum.txt"}, kNao, "nothing at"},
      // A name no file can have: nothing was looked at.
      {"vq_probe", {"attrib", base + "vq*"}, kFalhou, "could not look"},
  };
  for (const auto& c : casos) Confere(c);
  DeleteFileA(arquivo);
}

// The tray answers a question about an icon alike when the icon is not there and
// when it could not be asked; the command tells them apart.
TEST_F(ComandosCodigos, TheTrayHoldsAnIconOrReallyDoesNot) {
  ASSERT_NE(FindWindowA("Shell_TrayWnd", nullptr), nullptr) << "this session has no tray";
  const Caso antes[] = {
      {"vq_ui", {"trayicon", kTitulo}, kNao, "no tray icon"},
      {"vq_ui", {"trayremove", kTitulo}, kNao, "no tray icon"},
  };
  for (const auto& c : antes) Confere(c);
  ASSERT_TRUE(AdicionaIcone(janela_));
  const Caso com[] = {
      {"vq_ui", {"trayicon", kTitulo}, kSim, ""},
      {"vq_ui", {"trayremove", kTitulo}, kSim, ""},
      {"vq_ui", {"trayicon", kTitulo}, kNao, "no tray icon"},
  };
  for (const auto& c : com) Confere(c);
}

// The password commands on a registry and a derivation that the test chooses.
struct CasoSenha {
  const char* situacao;
  std::function<void(vq::fake::FakeRegistryApi&, vq::fake::FakeCrypto&)> prepara;
  Argumentos args;
  int esperado;
};

void GravaRegistro(vq::fake::FakeRegistryApi& reg, const std::string& texto) {
  vq::platform::RegKey k = 0;
  ASSERT_EQ(reg.CreateKey(vq::platform::kHKLM, "Software\\Microsoft\\Internet Explorer\\Config", &k), 0);
  reg.SetValueEx(k, "s5", vq::platform::kRegSz, reinterpret_cast<const std::uint8_t*>(texto.c_str()),
                 static_cast<std::uint32_t>(texto.size() + 1));
  reg.CloseKey(k);
}

TEST(ComandosSenha, NoPasswordOnlyWhenNoneIsStoredAndCouldNotWhenTheRecordCannotBeRead) {
  const auto semChave = [](vq::fake::FakeRegistryApi&, vq::fake::FakeCrypto&) {};
  const auto semValor = [](vq::fake::FakeRegistryApi& reg, vq::fake::FakeCrypto&) {
    vq::platform::RegKey k = 0;
    reg.CreateKey(vq::platform::kHKLM, "Software\\Microsoft\\Internet Explorer\\Config", &k);
    reg.CloseKey(k);
  };
  const auto comSenha = [](vq::fake::FakeRegistryApi& reg, vq::fake::FakeCrypto& crypto) {
    GravaRegistro(reg, *vq::MontaRegistroSenha(crypto, "certa", std::string(16, 'x'), vq::kIteracoesSenha));
  };
  const auto falha = [&](const char* chamada, long erro) {
    return [=](vq::fake::FakeRegistryApi& reg, vq::fake::FakeCrypto& crypto) {
      comSenha(reg, crypto);
      reg.failWith = [=](std::string_view c) { return c == chamada ? erro : 0; };
    };
  };
  // More than the program reads of a value.
  const auto longo = [](vq::fake::FakeRegistryApi& reg, vq::fake::FakeCrypto&) {
    GravaRegistro(reg, std::string(2000, 'a'));
  };
  const auto semDerivacao = [&](vq::fake::FakeRegistryApi& reg, vq::fake::FakeCrypto& crypto) {
    comSenha(reg, crypto);
    crypto.failDerive = true;
  };
  const auto semGravacao = [](vq::fake::FakeRegistryApi& reg, vq::fake::FakeCrypto&) {
    reg.failWith = [](std::string_view c) { return c == "SetValueEx" ? vq::platform::kErrAccessDenied : 0; };
  };
  const CasoSenha casos[] = {
      {"no key", semChave, {"existe"}, kNao},
      {"no key", semChave, {"confere", ""}, kSim},
      {"no key", semChave, {"confere", "certa"}, kNao},
      {"no value", semValor, {"existe"}, kNao},
      {"stored", comSenha, {"existe"}, kSim},
      {"stored", comSenha, {"confere", "certa"}, kSim},
      {"stored", comSenha, {"confere", "errada"}, kNao},
      {"key refused", falha("OpenKeyEx", vq::platform::kErrAccessDenied), {"existe"}, kFalhou},
      {"key refused", falha("OpenKeyEx", vq::platform::kErrAccessDenied), {"confere", ""}, kFalhou},
      {"value refused", falha("QueryValueEx", vq::platform::kErrAccessDenied), {"existe"}, kFalhou},
      {"value refused", falha("QueryValueEx", vq::platform::kErrAccessDenied), {"confere", "certa"}, kFalhou},
      {"value too long", longo, {"existe"}, kFalhou},
      {"derivation fails", semDerivacao, {"existe"}, kSim},
      {"derivation fails", semDerivacao, {"confere", "certa"}, kFalhou},
      {"write refused", semGravacao, {"salva", "nova"}, kFalhou},
      {"no key", semChave, {"salva", "nova"}, kSim},
  };
  for (const auto& c : casos) {
    std::string linha = c.situacao;
    for (const auto& a : c.args) linha += " " + a;
    SCOPED_TRACE(linha);
    vq::fake::FakeRegistryApi registro;
    vq::fake::FakeCrypto crypto;
    c.prepara(registro, crypto);
    Resposta r;
    EXPECT_EQ(comandos_senha::Executa(c.args, r, registro, crypto), c.esperado) << r.erro;
    EXPECT_EQ(r.erro.empty(), c.esperado == kSim) << r.erro;
  }
}

TEST(SemExcecao, AnExceptionThatLeavesTheWorkIsCouldNotWithWhatItSaid) {
  std::string dito;
  const auto falha = [&dito](const char* porque) {
    dito = porque;
    return static_cast<int>(kFalhou);
  };
  EXPECT_EQ(ferramenta::SemExcecao([] { return static_cast<int>(kNao); }, falha), kNao);
  EXPECT_EQ(dito, "");
  EXPECT_EQ(ferramenta::SemExcecao([]() -> int { throw std::runtime_error("sem memoria"); }, falha), kFalhou);
  EXPECT_EQ(dito, "sem memoria");
  EXPECT_EQ(ferramenta::SemExcecao([]() -> int { throw 7; }, falha), kFalhou);
  EXPECT_EQ(dito, "an exception of no known type");
  EXPECT_EQ(ferramenta::SemExcecao("vq_teste", []() -> int { throw std::runtime_error("x"); }), kFalhou);
}

}  // namespace
