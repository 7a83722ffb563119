#pragma once
// The configuration password and the factory reset.
//
// The password is kept only as a salted hash, in the registry value s5 under the
// Config key: "pbkdf2-sha256$<iterations>$<salt>$<key>", the iterations in decimal,
// the 16-byte salt and the 32-byte PBKDF2-HMAC-SHA-256 key in lower-case hex. An
// empty s5 means no password. Records of the older scrambled form ("s:" and the
// password, scrambled with the password key) are still honoured, and rewritten
// hashed the first time the password is typed right.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Module1.h"
#include "platform/crypto.h"

namespace vq {

// Stores the password's record (the empty text removes the password). True when the
// registry gives back a record that the password matches.
bool SalvaSenha(Module1& m, const std::string& senha);

// Whether a password is stored. The password itself cannot be had back.
bool PegaSenha(Module1& m);

// Whether the typed text is the stored password, exactly; with no password stored
// only the empty text is.
bool SenhaConfere(Module1& m, const std::string& texto);

// The factory reset that the uninstall roads run: no password, the five Windows
// policy values at 0, the old autostart value vn emptied, the default settings
// written, file downloads allowed in the Internet zone again, and the history file
// deleted. Every step runs whether or not the ones before it failed.
void RestauraPadrao(Module1& m);

// The hashed record's text form, for the procedures above and for tests.
inline constexpr std::uint32_t kIteracoesSenha = 310000;
inline constexpr std::uint32_t kIteracoesMinimas = 100000;
// A record that asks for more is taken as damaged: checking it would freeze the
// program for minutes.
inline constexpr std::uint32_t kIteracoesMaximas = 10000000;
inline constexpr std::size_t kTamanhoSal = 16;
inline constexpr std::size_t kTamanhoChave = 32;

struct RegistroHash {
  std::uint32_t iteracoes = 0;
  std::string sal;    // bytes
  std::string chave;  // bytes
};

// The record's text for a password with this salt and count; nullopt when the
// derivation fails.
std::optional<std::string> MontaRegistroSenha(platform::ICrypto& crypto, std::string_view senha, std::string_view sal,
                                              std::uint32_t iteracoes);
// The parts of a record in the hashed form; nullopt for any other text.
std::optional<RegistroHash> LeRegistroHash(std::string_view texto);

}  // namespace vq
