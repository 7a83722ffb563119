// The installer check with the system's CNG: its hash agrees with the project's
// own SHA-256; a file that is not the one named, or that another program holds
// for writing, is never started; a checked file stays as it was until it is let
// go; and what would be started is the path the held file resolves to. Starting
// a checked installer is tested end to end (tests/e2e/test_update_program.py).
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
  EXPECT_EQ(cng.Verifica(caminho, std::string(64, '0')), nullptr);
  EXPECT_EQ(cng.Verifica(caminho, "curto"), nullptr);
  {
    // Another program writing it: it cannot be held, so it is not started.
    vq::win32::UniqueHandle escritor(
        CreateFileA(caminho.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(escritor.valid());
    EXPECT_EQ(cng.Verifica(caminho, certo), nullptr);
  }
  DeleteFileA(caminho.c_str());
}

TEST(InstaladorWin32, ACheckedFileCannotBeChangedMovedOrDeletedUntilLetGo) {
  vq::win32::InstaladorWin32 cng;
  const std::string caminho = Temporario("vqinstalador_preso.exe", "MZ conferido");
  const std::string outro = caminho + ".movido";
  auto verificado = cng.Verifica(caminho, cng.Sha256Arquivo(caminho).value_or(""));
  ASSERT_NE(verificado, nullptr);
  {
    vq::win32::UniqueHandle escritor(
        CreateFileA(caminho.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_FALSE(escritor.valid());
  }
  EXPECT_FALSE(MoveFileExA(caminho.c_str(), outro.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(DeleteFileA(caminho.c_str()));
  // Reading (and so starting) stays open to others.
  EXPECT_TRUE(vq::win32::Win32FileSystem().ReadWhole(caminho).has_value());
  verificado.reset();
  EXPECT_TRUE(DeleteFileA(caminho.c_str()));
}

TEST(InstaladorWin32, TheStartedPathIsTheOneTheHeldFileResolvesTo) {
  const struct {
    const wchar_t* final;
    const wchar_t* iniciado;
  } kCasos[] = {
      {L"\\\\?\\C:\\users\\x\\Temp\\vq1\\VarnelQuimbar.exe", L"C:\\users\\x\\Temp\\vq1\\VarnelQuimbar.exe"},
      {L"\\\\?\\UNC\\servidor\\pasta\\VarnelQuimbar.exe", L"\\\\servidor\\pasta\\VarnelQuimbar.exe"},
      {L"C:\\ja\\sem\\prefixo.exe", L"C:\\ja\\sem\\prefixo.exe"},
      {L"\\\\?\\", L""},
  };
  for (const auto& c : kCasos) EXPECT_EQ(vq::win32::SemPrefixoLongo(c.final), c.iniciado);

  // Opened by a roundabout path, the held file names itself by its own.
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(sizeof temp, temp);
  const std::string pasta = std::string(temp) + "vqfinal";
  CreateDirectoryA(pasta.c_str(), nullptr);
  const std::string caminho = Temporario("vqfinal\\instalador.exe", "MZ");
  const std::string rodeio = pasta + "\\.\\..\\vqfinal\\INSTALADOR.EXE";
  vq::win32::UniqueHandle arquivo(
      CreateFileA(rodeio.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(arquivo.valid());
  const auto final = vq::win32::CaminhoFinal(arquivo.get());
  ASSERT_TRUE(final.has_value());
  wchar_t longo[MAX_PATH + 1] = {};
  const std::wstring largo(caminho.begin(), caminho.end());
  ASSERT_GT(GetLongPathNameW(largo.c_str(), longo, MAX_PATH), 0u);
  EXPECT_EQ(CompareStringOrdinal(final->c_str(), -1, longo, -1, TRUE), CSTR_EQUAL);
  arquivo.reset();
  DeleteFileA(caminho.c_str());
  RemoveDirectoryA(pasta.c_str());
}

}  // namespace
