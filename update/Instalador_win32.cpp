/*
 * Checks a downloaded installer with the system's CNG SHA-256 and starts it only through the
 * handle that was checked. AbreTravado opens the file with read-only sharing, and HashDoArquivo
 * hashes what that handle reads. Sha256Arquivo closes its handle once the hash is known. Verifica
 * instead moves the handle it hashed into a VerificadoWin32, which keeps it open for its whole
 * life. Inicia asks CaminhoFinal for the path that handle resolves to and gives that path to
 * ShellExecuteW.
 */
#include "update/Instalador_win32.h"

#include <windows.h>
#include <bcrypt.h>
#include <shellapi.h>

#include <vector>

#include "platform/win32/scoped.h"

namespace vq::win32 {
namespace {

// The NT_SUCCESS rule: success and informational statuses are non-negative, errors are negative.
bool Ok(NTSTATUS s) { return s >= 0; }

// The SHA-256 of what the handle reads from its start to its end.
std::optional<std::string> HashDoArquivo(HANDLE arquivo) {
  BCRYPT_ALG_HANDLE algoritmo = nullptr;
  if (!Ok(BCryptOpenAlgorithmProvider(&algoritmo, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) return std::nullopt;
  std::optional<std::string> resultado;
  BCRYPT_HASH_HANDLE hash = nullptr;
  if (Ok(BCryptCreateHash(algoritmo, &hash, nullptr, 0, nullptr, 0, 0))) {
    // Reads from the handle's current position; a handle fresh from AbreTravado starts at offset
    // 0, so the whole file is hashed.
    std::vector<unsigned char> bloco(64 * 1024);
    bool lido = true;
    for (;;) {
      DWORD n = 0;
      // A failed read gives nullopt rather than the hash of a partial file.
      if (!ReadFile(arquivo, bloco.data(), static_cast<DWORD>(bloco.size()), &n, nullptr)) {
        lido = false;
        break;
      }
      // A successful read of zero bytes marks the end of the file on this synchronous handle.
      if (n == 0) break;
      if (!Ok(BCryptHashData(hash, bloco.data(), n, 0))) {
        lido = false;
        break;
      }
    }
    unsigned char digest[32];
    // The digest is used only when every read and every hash step succeeded; its 32 bytes become
    // 64 hex digits.
    if (lido && Ok(BCryptFinishHash(hash, digest, sizeof digest, 0))) {
      resultado = Hexadecimal(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
    }
    // The hash object is destroyed before the provider it was made from is closed.
    BCryptDestroyHash(hash);
  }
  BCryptCloseAlgorithmProvider(algoritmo, 0);
  return resultado;
}

// Open for reading; others may read (and so start) it, but neither change nor
// delete it while the handle lives.
UniqueHandle AbreTravado(const std::string& caminho) {
  // With only FILE_SHARE_READ, the open fails while another handle has write or delete access, and
  // while this handle lives nobody can gain it. OPEN_EXISTING never creates a file.
  return UniqueHandle(CreateFileA(caminho.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

// Holds the checked file until it is started or let go.
class VerificadoWin32 : public IInstaladorVerificado {
 public:
  explicit VerificadoWin32(UniqueHandle arquivo) : arquivo_(std::move(arquivo)) {}
  Inicio Inicia() override {
    // The path is resolved at start time from the held handle, not from the path Verifica was
    // given.
    const auto caminho = CaminhoFinal(arquivo_.get());
    if (!caminho) return Inicio::kNaoIniciou;
    const auto r =
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"Open", caminho->c_str(), L"/silent", L"", SW_HIDE));
    // ShellExecuteW returns a value above 32 on success; values up to 32 are error codes.
    return r > 32 ? Inicio::kIniciado : Inicio::kNaoIniciou;
  }

 private:
  UniqueHandle arquivo_;
};

}  // namespace

std::wstring SemPrefixoLongo(const std::wstring& caminho) {
  const std::wstring longo = L"\\\\?\\", unc = L"\\\\?\\UNC\\";
  // UNC is tested first, because "\\?\UNC\" also begins with "\\?\"; "\\?\UNC\srv\sh\a.exe"
  // becomes "\\srv\sh\a.exe".
  if (caminho.compare(0, unc.size(), unc) == 0) return L"\\\\" + caminho.substr(unc.size());
  if (caminho.compare(0, longo.size(), longo) == 0) return caminho.substr(longo.size());
  return caminho;
}

std::optional<std::wstring> CaminhoFinal(void* arquivo) {
  std::wstring caminho(MAX_PATH, L'\0');
  for (int tentativa = 0; tentativa < 2; ++tentativa) {
    // On success n is the length without the null; when the buffer is too small, n is the size
    // needed including the null.
    const DWORD n = GetFinalPathNameByHandleW(arquivo, caminho.data(), static_cast<DWORD>(caminho.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return std::nullopt;
    // For a 300-character path, the first call returns 301, the buffer becomes 301 long, and the
    // second call returns 300, which fits.
    if (n < caminho.size()) {
      caminho.resize(n);
      return SemPrefixoLongo(caminho);
    }
    caminho.assign(n, L'\0');  // n counts the terminating null here
  }
  // A path that still does not fit on the second try gives nullopt.
  return std::nullopt;
}

std::optional<std::string> InstaladorWin32::Sha256Arquivo(const std::string& caminho) {
  const UniqueHandle arquivo = AbreTravado(caminho);
  if (!arquivo.valid()) return std::nullopt;
  return HashDoArquivo(arquivo.get());
}

std::unique_ptr<IInstaladorVerificado> InstaladorWin32::Verifica(const std::string& caminho,
                                                                 const std::string& sha256) {
  UniqueHandle arquivo = AbreTravado(caminho);
  // The handle is opened before the expected hash is checked; a malformed hash returns null
  // without reading the file.
  if (!arquivo.valid() || !HashValido(sha256)) return nullptr;
  const auto hash = HashDoArquivo(arquivo.get());
  if (!hash || *hash != HexMinusculo(sha256)) return nullptr;
  // The handle that was hashed is the one kept, so nothing can be swapped in between the check and
  // the hold.
  return std::make_unique<VerificadoWin32>(std::move(arquivo));
}

}  // namespace vq::win32
