#include "update/Instalador_win32.h"

#include <windows.h>
#include <bcrypt.h>
#include <shellapi.h>

#include <vector>

#include "platform/win32/scoped.h"

namespace vq::win32 {
namespace {

bool Ok(NTSTATUS s) { return s >= 0; }

// The SHA-256 of what the handle reads from its start to its end.
std::optional<std::string> HashDoArquivo(HANDLE arquivo) {
  BCRYPT_ALG_HANDLE algoritmo = nullptr;
  if (!Ok(BCryptOpenAlgorithmProvider(&algoritmo, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) return std::nullopt;
  std::optional<std::string> resultado;
  BCRYPT_HASH_HANDLE hash = nullptr;
  if (Ok(BCryptCreateHash(algoritmo, &hash, nullptr, 0, nullptr, 0, 0))) {
    std::vector<unsigned char> bloco(64 * 1024);
    bool lido = true;
    for (;;) {
      DWORD n = 0;
      if (!ReadFile(arquivo, bloco.data(), static_cast<DWORD>(bloco.size()), &n, nullptr)) {
        lido = false;
        break;
      }
      if (n == 0) break;
      if (!Ok(BCryptHashData(hash, bloco.data(), n, 0))) {
        lido = false;
        break;
      }
    }
    unsigned char digest[32];
    if (lido && Ok(BCryptFinishHash(hash, digest, sizeof digest, 0))) {
      resultado = Hexadecimal(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
    }
    BCryptDestroyHash(hash);
  }
  BCryptCloseAlgorithmProvider(algoritmo, 0);
  return resultado;
}

// Open for reading; others may read (and so start) it, but neither change nor
// delete it while the handle lives.
UniqueHandle AbreTravado(const std::string& caminho) {
  return UniqueHandle(CreateFileA(caminho.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

}  // namespace

std::optional<std::string> InstaladorWin32::Sha256Arquivo(const std::string& caminho) {
  const UniqueHandle arquivo = AbreTravado(caminho);
  if (!arquivo.valid()) return std::nullopt;
  return HashDoArquivo(arquivo.get());
}

IInstalador::Inicio InstaladorWin32::VerificaEInicia(const std::string& caminho, const std::string& sha256) {
  const UniqueHandle arquivo = AbreTravado(caminho);
  if (!arquivo.valid() || !HashValido(sha256)) return Inicio::kDiferente;
  const auto hash = HashDoArquivo(arquivo.get());
  if (!hash || *hash != HexMinusculo(sha256)) return Inicio::kDiferente;
  const auto r = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "Open", caminho.c_str(), "/silent", "", SW_HIDE));
  return r > 32 ? Inicio::kIniciado : Inicio::kNaoIniciou;
}

}  // namespace vq::win32
