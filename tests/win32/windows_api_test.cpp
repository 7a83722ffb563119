// The fake desktop and the real window functions answer alike, and the history
// list box behaves as the engine's list in memory does.
#include <gtest/gtest.h>
#include <windows.h>
// The interface's method names, not <windows.h>'s A/W macros.
#undef SendMessageTimeout
#undef SendMessageCallback

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Bloqueio.h"
#include "engine/ListBox.h"
#include "panel/ListBox_win32.h"
#include "tests/fake/fake_engine.h"
#include "platform/fake/fake_windows.h"
#include "platform/win32/win32_windows.h"

namespace vq {
namespace {

using platform::Hwnd;

// One desktop for the same contract tests to run on. api() gives the window functions under test,
// and Abre opens a window of the given class and title, as a child when pai is non-zero.
class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual platform::IWindowsApi& api() = 0;
  virtual Hwnd Abre(const std::string& classe, const std::string& titulo, Hwnd pai = 0) = 0;
};

class DesktopFalso : public Desktop {
 public:
  platform::IWindowsApi& api() override { return w_; }
  Hwnd Abre(const std::string& classe, const std::string& titulo, Hwnd pai) override {
    // The fake records the window under its own process id, so the process id check in the
    // contract holds as it does for real windows.
    return w_.Add(classe, titulo, w_.ownPid, pai);
  }

 private:
  fake::FakeWindowsApi w_;
};

class DesktopReal : public Desktop {
 public:
  ~DesktopReal() override {
    // Newest first, so each child is destroyed before its parent; destroying a parent first would
    // also destroy its children and leave their handles dead.
    for (auto it = abertas_.rbegin(); it != abertas_.rend(); ++it) DestroyWindow(*it);
  }
  platform::IWindowsApi& api() override { return w_; }
  Hwnd Abre(const std::string& classe, const std::string& titulo, Hwnd pai) override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = classe.c_str();
    // Registering a class that already exists fails and is ignored, and the window is created from
    // the class registered earlier; this lets a test open several windows of one class.
    RegisterClassA(&wc);
    // A child needs WS_CHILD and its parent's handle; without pai the window is a top-level popup.
    HWND h = CreateWindowExA(0, classe.c_str(), titulo.c_str(), pai ? WS_CHILD : WS_POPUP, 0, 0, 10, 10,
                             reinterpret_cast<HWND>(pai), nullptr, GetModuleHandleA(nullptr), nullptr);
    abertas_.push_back(h);
    return reinterpret_cast<Hwnd>(h);
  }

 private:
  win32::Win32WindowsApi w_;
  std::vector<HWND> abertas_;
};

struct Backend {
  const char* nome;
  std::function<std::unique_ptr<Desktop>()> cria;
};

class JanelasContrato : public ::testing::TestWithParam<Backend> {
 protected:
  std::unique_ptr<Desktop> d = GetParam().cria();
  // Bound after d, in member declaration order, so the fresh desktop for this test exists when
  // api() is called.
  platform::IWindowsApi& w = d->api();
};

TEST_P(JanelasContrato, TextAndClassAreCutToTheBufferGiven) {
  const Hwnd h = d->Abre("VQTesteClasseLonga", "Página Longa");
  EXPECT_EQ(w.GetWindowTextLength(h), 12);
  // The buffer size counts the terminating NUL: 13 holds all 12 characters, 5 holds 4, and 1 holds
  // none.
  EXPECT_EQ(w.GetWindowText(h, 13), "Página Longa");
  EXPECT_EQ(w.GetWindowText(h, 5), "Pági");
  EXPECT_EQ(w.GetWindowText(h, 1), "");
  EXPECT_EQ(w.GetClassName(h, 100), "VQTesteClasseLonga");
  // A buffer of 8 gives the first 7 characters of the class name.
  EXPECT_EQ(w.GetClassName(h, 8), "VQTeste");
  EXPECT_EQ(w.GetWindowProcessId(h), w.CurrentProcessId());
  EXPECT_TRUE(w.IsWindow(h));
}

TEST_P(JanelasContrato, ChildIsFoundByClassAndTitleWithoutRegardToCase) {
  const Hwnd pai = d->Abre("VQTesteQuadro", "quadro");
  const Hwnd outra = d->Abre("VQTesteAba", "notícias", pai);
  const Hwnd aba = d->Abre("VQTesteAba", "Fotos da Praia", pai);
  const std::string classe = "vqtesteaba", titulo = "FOTOS DA PRAIA", nada = "nenhuma";
  // Class and title match without regard to case. With no title, the first-opened child of that
  // class is found, and passing outra as the start continues the search after it.
  EXPECT_EQ(w.FindWindowEx(pai, 0, &classe, &titulo), aba);
  EXPECT_EQ(w.FindWindowEx(pai, 0, &classe, nullptr), outra);
  EXPECT_EQ(w.FindWindowEx(pai, outra, &classe, nullptr), aba);
  EXPECT_EQ(w.FindWindowEx(pai, 0, &classe, &nada), 0u);
}

TEST_P(JanelasContrato, MissingWindowGivesEmptyAnswers) {
  const Hwnd h = d->Abre("VQTesteSome", "some");
  // A handle beyond the one just opened, stepped by 4 until no live window has it, so the lookups
  // below surely hit a missing window.
  Hwnd morta = h + 0x400;
  while (w.IsWindow(morta)) morta += 4;
  EXPECT_FALSE(w.IsWindow(morta));
  // Zero is never a window.
  EXPECT_FALSE(w.IsWindow(0));
  EXPECT_EQ(w.GetWindowTextLength(morta), 0);
  EXPECT_EQ(w.GetWindowText(morta, 50), "");
  EXPECT_EQ(w.GetClassName(morta, 50), "");
  EXPECT_EQ(w.GetWindowProcessId(morta), 0u);
  // A post to a missing window reports failure.
  EXPECT_FALSE(w.PostMessage(morta, platform::kWmClose, 0, 0));
}

// Runs every contract test once on the fake desktop and once on the real one, naming each run
// after its backend.
INSTANTIATE_TEST_SUITE_P(Desktops, JanelasContrato,
                         ::testing::Values(Backend{"Falso",
                                                   [] { return std::unique_ptr<Desktop>(new DesktopFalso()); }},
                                           Backend{"Real", [] { return std::unique_ptr<Desktop>(new DesktopReal()); }}),
                         [](const ::testing::TestParamInfo<Backend>& i) { return std::string(i.param.nome); });

// A window of another thread that stops reading its messages, as a hung program
// does: a send to it times out, and the answer to a message sent without waiting
// comes in a later pump, once it reads its messages again.
TEST(JanelaSemResposta, AnswerArrivesInAPumpOnceTheWindowReadsItsMessagesAgain) {
  // Manual-reset events: pronta tells the test the window exists, and solta lets the other thread
  // start reading its messages.
  HANDLE pronta = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE solta = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HWND janela = nullptr;
  DWORD fio = 0;
  std::thread outro([&] {
    janela = CreateWindowExA(0, "STATIC", "parada", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    fio = GetCurrentThreadId();
    SetEvent(pronta);
    // Until solta is set, this thread reads no messages, which makes its window look hung; the
    // wait gives up after ten seconds.
    WaitForSingleObject(solta, 10000);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    DestroyWindow(janela);
  });
  ASSERT_EQ(WaitForSingleObject(pronta, 10000), WAIT_OBJECT_0);
  win32::Win32WindowsApi real;
  platform::IWindowsApi& w = real;
  const Hwnd h = reinterpret_cast<Hwnd>(janela);

  // With the other thread not reading, a send with a 100 ms timeout fails.
  EXPECT_FALSE(w.SendMessageTimeout(h, platform::kWmNull, 0, 0, 100));
  bool respondeu = false;
  // The call returns at once, and the callback runs in a later pump on this thread, once the reply
  // arrives.
  ASSERT_TRUE(w.SendMessageCallback(h, platform::kWmNull, [&] { respondeu = true; }));
  // Pumps this thread's messages until the answer has come or ms milliseconds pass; the reply
  // callback is delivered during these PeekMessage calls.
  auto bombeia = [&](DWORD ms) {
    const DWORD fim = GetTickCount() + ms;
    MSG msg;
    while (!respondeu && GetTickCount() < fim) {
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(5);
    }
  };
  // 200 ms with the window still not reading: no answer yet.
  bombeia(200);
  EXPECT_FALSE(respondeu);
  SetEvent(solta);
  // Once solta is set, the other thread handles the message, so the answer should arrive well
  // within 3 s.
  bombeia(3000);
  EXPECT_TRUE(respondeu);
  // WM_QUIT ends the other thread's loop, so it destroys its window and can be joined.
  PostThreadMessageA(fio, WM_QUIT, 0, 0);
  outro.join();
  CloseHandle(pronta);
  CloseHandle(solta);
}

// --- the history list box ------------------------------------------------------

class ListaHistorico : public ::testing::Test {
 protected:
  void SetUp() override {
    pai_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
    ASSERT_TRUE(pai_);
    // If either window cannot be made, the test stops here.
    ASSERT_TRUE(real.Cria(pai_, 7, true, RECT{0, 0, 300, 200}));
  }
  void TearDown() override { DestroyWindow(pai_); }

  HWND pai_ = nullptr;
  win32::ListBoxWin32 real;
  MemoryListBox memoria;
};

// Flattens a list into "text|item data" per entry, with "|x" on selected ones, so two lists
// compare in one equality check.
std::vector<std::string> Conteudo(const IListBox& l) {
  std::vector<std::string> out;
  for (int i = 0; i < l.ListCount(); ++i) {
    out.push_back(l.List(i) + "|" + std::to_string(l.ItemData(i)) + (l.Selected(i) ? "|x" : ""));
  }
  return out;
}

TEST_F(ListaHistorico, BehavesAsTheListInMemory) {
  // The same steps run on both lists, so any difference between the real box and the in-memory one
  // shows in the comparison below.
  for (IListBox* l : {static_cast<IListBox*>(&real), static_cast<IListBox*>(&memoria)}) {
    l->AddItem("primeira", 0, 11);
    l->AddItem("notícias do dia", 0, 22);
    // Insert positions are 0 for the front, ListCount() for the end and 1 for after the first.
    // After "meio", the order is notícias do dia, meio, primeira, fim, and the selections below
    // touch primeira and fim.
    l->AddItem("fim", l->ListCount(), 33);
    l->AddItem("meio", 1, 44);
    l->SetSelected(2, true);
    l->SetSelected(3, true);
    l->SetSelected(3, false);
    // Index 9 is past the end, and the expected contents show nothing removed.
    l->RemoveItem(9);
    DadosJanela j;
    j.hWnd = 55;
    j.Titulo = "PRIMEIRA";
    fake::FakeEngine e;
    // The entry "primeira" is found by title without regard to case. It is moved to the front with
    // the window's title and handle and keeps its selection, as the expected contents below show.
    EXPECT_TRUE(ExisteNaLista(e.m, *l, j));
  }
  EXPECT_EQ(Conteudo(real), Conteudo(memoria));
  EXPECT_EQ(Conteudo(real), (std::vector<std::string>{"PRIMEIRA|55|x", "notícias do dia|22", "meio|44", "fim|33"}));
  // Out-of-range reads give empty text and zero data.
  EXPECT_EQ(real.List(-1), "");
  EXPECT_EQ(real.ItemData(4), 0);
  real.Clear();
  EXPECT_EQ(real.ListCount(), 0);
}

TEST_F(ListaHistorico, LongEntriesKeepEveryByteOfTheirText) {
  // Every cp1252 byte but NUL, accents and the five codes the code page leaves
  // unassigned among them, in an entry as long as the history keeps.
  std::string todos;
  // Bytes 1 to 255 in order, repeated and then cut to exactly kTamanhoTituloGuardado characters.
  for (int c = 1; c < 256; ++c) todos += static_cast<char>(c);
  std::string longa;
  while (longa.size() < kTamanhoTituloGuardado) longa += todos;
  longa.resize(kTamanhoTituloGuardado);
  real.AddItem(longa, 0, 1);
  real.AddItem("ação", 0, 2);
  // The long entry, pushed to index 1 by the later insert at 0, must come back byte for byte.
  EXPECT_EQ(real.List(1), longa);
  EXPECT_EQ(real.List(0), "ação");
}

}  // namespace
}  // namespace vq
