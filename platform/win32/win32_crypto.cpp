/*
 * Implements ICrypto on Windows CNG. RandomBytes fills a buffer from the system-preferred random
 * generator, and Pbkdf2Sha256 derives a key with PBKDF2 over HMAC-SHA256. Both return nullopt on
 * any failure, or when a size does not fit the ULONG that CNG takes. Neither keeps state between
 * calls: the derivation opens its algorithm provider and closes it within each call.
 */
#include "platform/win32/win32_crypto.h"

#include <windows.h>
#include <bcrypt.h>

#include <limits>

namespace vq::win32 {
namespace {

// NTSTATUS values below zero are errors; success and informational codes are zero or above.
bool Ok(NTSTATUS s) { return s >= 0; }

// An algorithm provider, closed when it goes out of scope.
class AlgorithmProvider {
 public:
  AlgorithmProvider(LPCWSTR algorithm, ULONG flags) {
    // A failed open leaves h_ null; get() shows that to the caller, and the destructor skips the
    // close.
    if (!Ok(BCryptOpenAlgorithmProvider(&h_, algorithm, nullptr, flags))) h_ = nullptr;
  }
  ~AlgorithmProvider() {
    if (h_) BCryptCloseAlgorithmProvider(h_, 0);
  }
  AlgorithmProvider(const AlgorithmProvider&) = delete;
  AlgorithmProvider& operator=(const AlgorithmProvider&) = delete;
  BCRYPT_ALG_HANDLE get() const { return h_; }

 private:
  BCRYPT_ALG_HANDLE h_ = nullptr;
};

// CNG takes mutable pointers for inputs it only reads.
PUCHAR Bytes(std::string_view s) { return reinterpret_cast<PUCHAR>(const_cast<char*>(s.data())); }

}  // namespace

std::optional<std::string> Win32Crypto::RandomBytes(std::size_t n) {
  // A size above ULONG would be cut short by the cast, so it is refused.
  if (n > std::numeric_limits<ULONG>::max()) return std::nullopt;
  std::string out(n, '\0');
  // Zero bytes gives an empty string without calling CNG.
  if (n == 0) return out;
  // With BCRYPT_USE_SYSTEM_PREFERRED_RNG no algorithm handle is needed, so null is passed.
  if (!Ok(BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(out.data()), static_cast<ULONG>(n),
                          BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> Win32Crypto::Pbkdf2Sha256(std::string_view password, std::string_view salt,
                                                     std::uint32_t iterations, std::size_t keyLength) {
  // Zero iterations or a zero-length key is refused, as is any length that would not fit CNG's
  // ULONG parameters; an empty password or salt is passed through.
  if (iterations == 0 || keyLength == 0 || password.size() > std::numeric_limits<ULONG>::max() ||
      salt.size() > std::numeric_limits<ULONG>::max() || keyLength > std::numeric_limits<ULONG>::max()) {
    return std::nullopt;
  }
  // The HMAC flag lets the SHA-256 provider serve as PBKDF2's keyed hash.
  AlgorithmProvider hmac(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  if (!hmac.get()) return std::nullopt;
  std::string key(keyLength, '\0');
  if (!Ok(BCryptDeriveKeyPBKDF2(hmac.get(), Bytes(password), static_cast<ULONG>(password.size()), Bytes(salt),
                                static_cast<ULONG>(salt.size()), iterations, reinterpret_cast<PUCHAR>(key.data()),
                                static_cast<ULONG>(keyLength), 0))) {
    return std::nullopt;
  }
  return key;
}

}  // namespace vq::win32
