#pragma once
// Where the updates come from: the maker's update host, which an administrator
// may replace, the addresses on it, and the length of the hourly update's hour.
//
// The host serves (over HTTPS, with a certificate Windows trusts):
//   /update.php?prog=Varnel%20Quimbar   the reply "!*!" text "!*!" version "!*!"
//                                       installer address "!*!" installer SHA-256
//   /downloads/up.dat                   the newest site database
//   /downloads/vnsetup.exe              the installer, for the browser
#include <string>
#include <string_view>

#include "engine/Module1.h"

namespace vq {

// The maker's update host. The ".invalid" name reaches no one's server; put the
// maker's own host here.
inline constexpr char kServidorAtualizacao[] = "atualizacao.varnelquimbar.invalid";

// Settings under the Config key (HKLM, which only an administrator can write):
// the update host (a host name or address, optionally ":port"), and, for tests,
// the minutes an hour of the hourly update lasts (DWORD, 1 to 59; else an hour).
inline constexpr char kChaveConfigAtualizacao[] = "HKLM\\Software\\Microsoft\\Internet Explorer\\Config";
inline constexpr char kValorServidorAtualizacao[] = "ServidorAtualizacao";
inline constexpr char kValorMinutosHoraTeste[] = "MinutosHoraTeste";

// True for "host" or "host:port": letters, digits, "-" and "." in the host, or
// an IPv6 address in brackets, and a port of 1 to 65535. Nothing that could add
// a user, a path or a query to the addresses below.
bool ServidorValido(std::string_view servidor);

// The administrator's host when it is well-formed, else kServidorAtualizacao.
std::string ServidorAtualizacao(Module1& m);

// The minutes of an hour: MinutosHoraTeste when it is 1 to 59, else 60.
int MinutosHora(Module1& m);

// The update script's address: the product title with each blank as "%20".
std::string EnderecoUpdate(std::string_view servidor);
// The site database to download, and the installer's page for the browser.
std::string OrigemBancoDados(std::string_view servidor);
std::string EnderecoVnsetup(std::string_view servidor);

}  // namespace vq
