// The WinINet reads without a server: what reaches the listener, when, and what is
// left on disk. The replies of a real server are tested end to end
// (tests/e2e/test_http.py with tests/tools/vq_http.cpp).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/win32_http.h"
#include "platform/win32/win32_system.h"

namespace {

using vq::platform::HttpOptions;
using vq::platform::HttpResult;

struct Registro : vq::platform::IHttpListener {
  int progressos = 0;
  std::vector<vq::platform::HttpCompletion> fins;
  void OnHttpProgress(vq::platform::HttpTransfer, std::uint64_t, std::uint64_t) override { ++progressos; }
  void OnHttpComplete(vq::platform::HttpCompletion& c) override { fins.push_back(c); }
};

// Pumps until the listener has a completion or the time is up.
void Espera(Registro& r, DWORD ms) {
  vq::win32::Win32MessagePump pump;
  const ULONGLONG fim = GetTickCount64() + ms;
  while (r.fins.empty() && GetTickCount64() < fim) {
    pump.Pump();
    pump.WaitForMessage(50);
  }
}

std::string PastaTeste() {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(sizeof temp, temp);
  const std::string pasta = std::string(temp) + "vqhttp_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(pasta.c_str(), nullptr);
  return pasta;
}

int ArquivosEm(const std::string& pasta) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((pasta + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int n = 0;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return n;
}

TEST(Win32Http, RefusesOtherSchemesBeforeAnyRequest) {
  vq::win32::Win32Http http("Varnel Quimbar/teste");
  Registro r;
  EXPECT_EQ(http.StartToMemory("http://127.0.0.1:1/", HttpOptions{}, &r), 0u);
  EXPECT_EQ(http.StartToFile("ftp://127.0.0.1:1/x", "C:\\x", HttpOptions{}, &r), 0u);
  EXPECT_EQ(http.StartToMemory("127.0.0.1/x", HttpOptions{}, &r), 0u);
  EXPECT_EQ(http.Pending(), 0u);
}

TEST(Win32Http, AClosedPortCompletesThroughThePumpAndLeavesNoFile) {
  const std::string pasta = PastaTeste();
  vq::win32::Win32Http http("Varnel Quimbar/teste");
  Registro r;
  HttpOptions o;
  o.timeoutSeconds = 3;
  const auto t = http.StartToFile("https://127.0.0.1:1/up.dat", pasta + "\\up.dat", o, &r);
  ASSERT_NE(t, 0u);
  EXPECT_TRUE(r.fins.empty());  // never from inside Start
  Espera(r, 20000);
  ASSERT_EQ(r.fins.size(), 1u);
  EXPECT_EQ(r.fins[0].transfer, t);
  EXPECT_EQ(r.fins[0].result, HttpResult::kNetwork);
  EXPECT_NE(r.fins[0].systemError, 0u);
  EXPECT_TRUE(r.fins[0].tempFile.empty());
  EXPECT_EQ(http.Pending(), 0u);
  EXPECT_EQ(ArquivosEm(pasta), 0);
  RemoveDirectoryA(pasta.c_str());
}

TEST(Win32Http, ACancelledTransferReportsNothing) {
  vq::win32::Win32Http http("Varnel Quimbar/teste");
  Registro r;
  HttpOptions o;
  o.timeoutSeconds = 3;
  const auto t = http.StartToMemory("https://127.0.0.1:1/", o, &r);
  ASSERT_NE(t, 0u);
  http.Cancel(t);
  Espera(r, 3000);
  EXPECT_TRUE(r.fins.empty());
  EXPECT_EQ(r.progressos, 0);
}

}  // namespace
