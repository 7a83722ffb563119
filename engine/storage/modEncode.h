#pragma once
// The string scrambler: a reversible per-character shift that keeps the site
// database's entries, the password record and the redirect address from casual
// reading. It is not encryption.
#include <cstdint>
#include <string>
#include <string_view>

namespace vq {

// The fixed keys. Stored data was scrambled with these values: changing one makes
// every file or registry value written with it unreadable.
//
// The site database's entries and key names are read through the profile
// functions, which trim blanks, drop quotes and split lines at "=", "[", CR and
// LF. With this key no printable ASCII character and no Portuguese accented
// letter turns into any of those.
inline constexpr std::int16_t kSiteDatabaseKey = 129;
inline constexpr std::int16_t kPasswordKey = 107;
inline constexpr std::int16_t kRedirectAddressKey = 118;
// Used when a caller's key is 0; the site database's key, so that such text also
// survives a profile file.
inline constexpr std::int16_t kDefaultScramblerKey = 129;

// Both write the key they really used back into `chave`: a key of 0 (or below)
// becomes kDefaultScramblerKey, a key above 254 becomes 254. An empty text leaves
// `chave` untouched. Decodifica(Codifica(s)) gives s back except that character
// 255 comes back as 0.
std::string Codifica(std::string_view texto, std::int16_t& chave);
std::string Decodifica(std::string_view texto, std::int16_t& chave);

}  // namespace vq
