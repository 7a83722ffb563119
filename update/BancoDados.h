#pragma once
// What the hourly and the manual site-database updates share: reading numbers
// out of the database's texts, the check of a downloaded up.dat, and putting it
// in place of user_01.dat.
//
// A download is read once, checked and written over user_01.dat from the same
// bytes, and the engine reloads it, all without yielding in between: nothing can
// change the file between the check and the replacement, and a scan never sees
// half of it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Module1.h"
#include "platform/file_system.h"

namespace vq {

// The downloaded database's name in the application folder: each road has its
// own, so that neither ever reads the other's download.
inline constexpr char kArquivoBaixado[] = "up.dat";             // the update window's
inline constexpr char kArquivoBaixadoHorario[] = "upauto.dat";  // the hourly update's

// The number at the start of a text: blanks, an optional sign, digits and one
// decimal point; 0 when there is none ("12.5x" is 12.5).
double ValorNumerico(std::string_view texto);
// The same number rounded to the nearest integer, a half to the even neighbour.
std::int32_t ValorInteiro(std::string_view texto);
// A number in its shortest decimal form ("13", "12.5").
std::string FormaDecimal(double valor);

// The run-time error number that the update window shows for a file failure:
// 53 no such file, 76 no such folder, 70 refused or in use, 61 disk full,
// 75 anything else.
std::int32_t NumeroErro(platform::FileError erro);

// A downloaded database's path in the application folder (kArquivoBaixado or
// kArquivoBaixadoHorario).
std::string CaminhoBaixado(Module1& m, std::string_view nome);

// The installed database's "Version" (its numeric value; 0 when missing). The
// updates read it after their download, right before they replace the database
// and without a yield in between: another step may have installed a newer one
// while they downloaded.
double VersaoInstalada(Module1& m);

// A downloaded database as the updates judge it.
struct ExameBanco {
  // "Compatibilidade" (its integer value; 0 when missing).
  std::int32_t nivel = 0;
  // "Version" as the file holds it, and its numeric value.
  std::string versaoTexto;
  double versao = 0;
  std::string dataVersao;
  // "Total Windows" is N > 0 and the key "Title    " & min(N, 2000) is missing:
  // the file was cut short.
  bool incompleto = false;

  bool NivelAceito() const;
  bool MaisNovaQue(double instalada) const { return versao > instalada; }
};
ExameBanco ExaminaBanco(std::string_view bytes);

// Writes the bytes over user_01.dat (a temporary file beside it, moved over it;
// the new file hidden) and reloads the database. 0 on success, else the error
// number; on failure user_01.dat is as it was and nothing is reloaded.
std::int32_t InstalaBanco(Module1& m, const std::string& bytes);

// The about page's database line for a version and its date.
std::string TextoLabel18Novo(double versao, std::string_view data);

}  // namespace vq
