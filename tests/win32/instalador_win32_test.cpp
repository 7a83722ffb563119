// The installer check with the system's CNG: its hash agrees with the project's
// own SHA-256; a file that is not the one named, or that another program holds
// for writing, is never started; a checked file stays as it was until it is let
// go; what would be started is the path the held file resolves to; and what an
// earlier run left is removed without following a link. Starting a checked
// installer is tested end to end (tests/e2e/test_update_program.py).
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/scoped.h"
#include "platform/win32/win32_crypto.h"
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

bool Existe(const std::string& caminho) { return GetFileAttributesA(caminho.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The program's end removes a checked installer that the check still holds open:
// the file is let go first, or it could not be deleted.
TEST(InstaladorWin32, RemovingACheckedInstallerLetsItGoFirst) {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(sizeof temp, temp);
  vq::win32::Win32FileSystem fs;
  vq::win32::Win32Crypto crypto;
  vq::win32::InstaladorWin32 cng;
  vq::platform::FileError erro = vq::platform::FileError::kNone;
  auto baixado = vq::InstaladorBaixado::Cria(fs, crypto, temp, "VarnelQuimbar.exe", erro);
  ASSERT_NE(baixado, nullptr);
  ASSERT_TRUE(fs.WriteWhole(baixado->Caminho(), "MZ conferido"));
  ASSERT_TRUE(baixado->Verifica(cng, cng.Sha256Arquivo(baixado->Caminho()).value_or("")));
  EXPECT_FALSE(DeleteFileA(baixado->Caminho().c_str()));  // held
  EXPECT_TRUE(baixado->Remove());
  EXPECT_FALSE(Existe(baixado->Caminho()));
  EXPECT_FALSE(Existe(baixado->Pasta()));
}
bool EhLink(const std::string& caminho) {
  const DWORD a = GetFileAttributesA(caminho.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Makes `juncao` a junction to the folder `alvo` (a full path), as any user may
// in a folder of their own; false when the system does not make it.
bool CriaJuncao(const std::string& juncao, const std::string& alvo) {
  if (!CreateDirectoryA(juncao.c_str(), nullptr)) return false;
  const vq::win32::UniqueHandle pasta(CreateFileA(juncao.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!pasta.valid()) return false;
  const std::wstring impresso(alvo.begin(), alvo.end());
  const std::wstring substituto = L"\\??\\" + impresso;
  // The mount-point layout: tag, data length, reserved, then the two names'
  // offsets and lengths in bytes, and both names, each ended by a null.
  std::vector<WORD> dados = {0, static_cast<WORD>(substituto.size() * 2),
                             static_cast<WORD>((substituto.size() + 1) * 2), static_cast<WORD>(impresso.size() * 2)};
  dados.insert(dados.end(), substituto.begin(), substituto.end());
  dados.push_back(0);
  dados.insert(dados.end(), impresso.begin(), impresso.end());
  dados.push_back(0);
  std::vector<unsigned char> buffer(8 + dados.size() * 2);
  const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
  const WORD tamanho = static_cast<WORD>(dados.size() * 2);
  memcpy(buffer.data(), &tag, 4);
  memcpy(buffer.data() + 4, &tamanho, 2);
  memcpy(buffer.data() + 8, dados.data(), dados.size() * 2);
  DWORD n = 0;
  return DeviceIoControl(pasta.get(), FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()),
                         nullptr, 0, &n, nullptr) != FALSE;
}

// A temporary folder of its own with what an earlier run left, and a junction of
// such a folder's name that a user could have put there, to a folder that holds
// only a file of the installer's name: the leftover goes, the junction stays,
// and what it points to is not touched.
TEST(InstaladorWin32, LeftoversGoAndAJunctionIsNeitherFollowedNorRemoved) {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(sizeof temp, temp);
  const std::string raiz = std::string(temp) + "vqdeixados" + std::to_string(GetCurrentProcessId());
  const std::string alvo = raiz + "\\alvo";
  const std::string deixada = raiz + "\\vq" + std::string(32, '1');
  const std::string juncao = raiz + "\\vq" + std::string(32, '2');
  const std::string nome = "\\VarnelQuimbar.exe";
  ASSERT_TRUE(CreateDirectoryA(raiz.c_str(), nullptr));
  for (const auto& pasta : {alvo, deixada}) ASSERT_TRUE(CreateDirectoryA(pasta.c_str(), nullptr));
  vq::win32::Win32FileSystem fs;
  ASSERT_TRUE(fs.WriteWhole(alvo + nome, "MZ de outro"));
  ASSERT_TRUE(fs.WriteWhole(deixada + nome, "MZ antigo"));
  const bool comJuncao = CriaJuncao(juncao, alvo) && EhLink(juncao);
  if (comJuncao) {
    ASSERT_EQ(fs.ReadWhole(juncao + nome).value_or("<none>"), "MZ de outro");
  } else {
    RemoveDirectoryA(juncao.c_str());
  }

  vq::InstaladorBaixado::RemoveDeixados(fs, raiz + "\\", "VarnelQuimbar.exe");

  EXPECT_FALSE(Existe(deixada));
  EXPECT_EQ(fs.ReadWhole(alvo + nome).value_or("<gone>"), "MZ de outro");
  if (comJuncao) {
    EXPECT_TRUE(EhLink(juncao));
  }

  RemoveDirectoryA(juncao.c_str());
  DeleteFileA((alvo + nome).c_str());
  for (const auto& pasta : {alvo, raiz}) RemoveDirectoryA(pasta.c_str());
  if (!comJuncao) GTEST_SKIP() << "this system made no junction: only the plain leftover was tested";
}

}  // namespace
