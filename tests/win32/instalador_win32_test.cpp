// The installer check with the system's CNG: its hash agrees with the project's
// own SHA-256, and a file that is not the one named, or that another program
// holds for writing, is never started. Starting a checked installer is tested end
// to end (tests/e2e/test_update_program.py).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/win32/scoped.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/win32_windows.h"
#include "update/Instalador_win32.h"

namespace {

std::string Temporario(const std::string& nome, const std::string& dados) {
  char pasta[MAX_PATH + 1] = {};
  GetTempPathA(sizeof pasta, pasta);
  const std::string caminho = std::string(pasta) + nome;
  vq::win32::Win32FileSystem fs;
  EXPECT_TRUE(fs.WriteWhole(caminho, dados));
  return caminho;
}

TEST(InstaladorWin32, HashesAsTheProjectsOwnSha256) {
  vq::win32::InstaladorWin32 cng;
  vq::win32::Win32FileSystem fs;
  vq::win32::Win32ShellApi shell;
  vq::InstaladorPortavel proprio(fs, shell);
  const struct {
    const char* nome;
    std::string dados;
  } kCasos[] = {{"vqhash_vazio.bin", ""}, {"vqhash_abc.bin", "abc"}, {"vqhash_grande.bin", std::string(200000, '\x5a')}};
  for (const auto& c : kCasos) {
    const std::string caminho = Temporario(c.nome, c.dados);
    EXPECT_EQ(cng.Sha256Arquivo(caminho), proprio.Sha256Arquivo(caminho)) << c.nome;
    DeleteFileA(caminho.c_str());
  }
  const std::string abc = Temporario("vqhash_abc.bin", "abc");
  EXPECT_EQ(cng.Sha256Arquivo(abc).value_or("?"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  DeleteFileA(abc.c_str());
  EXPECT_FALSE(cng.Sha256Arquivo("C:\\nao\\existe.exe").has_value());
}

TEST(InstaladorWin32, StartsNothingThatIsNotTheNamedFile) {
  vq::win32::InstaladorWin32 cng;
  const std::string caminho = Temporario("vqinstalador_teste.exe", "MZ nao e um programa");
  const std::string certo = cng.Sha256Arquivo(caminho).value_or("");
  using Inicio = vq::IInstalador::Inicio;
  EXPECT_EQ(cng.VerificaEInicia(caminho, std::string(64, '0')), Inicio::kDiferente);
  EXPECT_EQ(cng.VerificaEInicia(caminho, "curto"), Inicio::kDiferente);
  {
    // Another program writing it: it cannot be held, so it is not started.
    vq::win32::UniqueHandle escritor(
        CreateFileA(caminho.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(escritor.valid());
    EXPECT_EQ(cng.VerificaEInicia(caminho, certo), Inicio::kDiferente);
  }
  DeleteFileA(caminho.c_str());
}

}  // namespace
