#pragma once
// The downloaded installer: its SHA-256, and starting it only once it is the file
// the update server named. Downloaded code never runs unchecked.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto.h"
#include "platform/file_system.h"
#include "platform/windows_api.h"

namespace vq {

// True for 64 hexadecimal digits.
bool HashValido(std::string_view sha256);

// An installer that passed its check, held until it is started or let go.
class IInstaladorVerificado {
 public:
  enum class Inicio {
    kIniciado,
    kDiferente,   // no longer the file that was checked
    kNaoIniciou,  // Windows did not start it
  };
  virtual ~IInstaladorVerificado() = default;
  // Starts the checked file hidden with "/silent" (the shell's "Open", no owner,
  // no folder, SW_HIDE).
  virtual Inicio Inicia() = 0;
};

class IInstalador {
 public:
  virtual ~IInstalador() = default;
  // The file's SHA-256 as 64 lower-case hexadecimal digits; nullopt when it
  // cannot be read.
  virtual std::optional<std::string> Sha256Arquivo(const std::string& caminho) = 0;
  // Checks the file against the hash (either case); null when it cannot be read
  // or is not the file the hash names.
  virtual std::unique_ptr<IInstaladorVerificado> Verifica(const std::string& caminho, const std::string& sha256) = 0;
};

// Over the file service, the project's SHA-256 and the shell; it checks the file
// again when it starts it. On Windows the program uses InstaladorWin32
// (update/Instalador_win32.h), which holds the checked file open against any
// change and starts the very file it holds.
class InstaladorPortavel : public IInstalador {
 public:
  InstaladorPortavel(platform::IFileSystem& files, platform::IShellApi& shell) : files_(files), shell_(shell) {}
  std::optional<std::string> Sha256Arquivo(const std::string& caminho) override;
  std::unique_ptr<IInstaladorVerificado> Verifica(const std::string& caminho, const std::string& sha256) override;

 private:
  platform::IFileSystem& files_;
  platform::IShellApi& shell_;
};

// The folder that one update pass makes for its installer inside the temporary
// folder, under a name nobody can guess or make first, and what lands in it. The
// temporary folder is the user's own: a file of a fixed name there could be
// prepared by anyone who logs on.
//
// Going, it lets the checked file go and removes the installer and the folder,
// unless the installer was started.
class InstaladorBaixado {
 public:
  // The folder is made at once; null when it cannot be (the reason in `erro`).
  static std::unique_ptr<InstaladorBaixado> Cria(platform::IFileSystem& files, platform::ICrypto& crypto,
                                                 const std::string& pastaTemp, const std::string& nomeArquivo,
                                                 platform::FileError& erro);
  ~InstaladorBaixado();
  InstaladorBaixado(const InstaladorBaixado&) = delete;
  InstaladorBaixado& operator=(const InstaladorBaixado&) = delete;

  // The folder (ending in a backslash) and the installer's path in it.
  const std::string& Pasta() const { return pasta_; }
  const std::string& Caminho() const { return caminho_; }
  // Checks the installer and keeps it on success.
  bool Verifica(IInstalador& instalador, const std::string& sha256);
  bool Verificado() const { return verificado_ != nullptr; }
  // Starts the checked installer; once started it stays where it is.
  IInstaladorVerificado::Inicio Inicia();
  // Lets the checked file go and removes the installer and the folder now; false
  // while the folder cannot go yet (a cancelled transfer's file still in it),
  // and for a started installer, which stays.
  bool Remove();

  // Removes what earlier runs left in the temporary folder: every folder named as
  // Cria names them that holds nothing but a plain file `nomeArquivo`, and that
  // file. A program that ended while it held an installer could not remove it.
  // Anything else is left as it is, for the temporary folder is the user's own: a
  // folder of another name, a link, or one that holds anything more (another
  // file, a sub-folder, a link) is neither entered further nor touched.
  static void RemoveDeixados(platform::IFileSystem& files, const std::string& pastaTemp,
                             const std::string& nomeArquivo);

 private:
  InstaladorBaixado(platform::IFileSystem& files, std::string pasta, std::string caminho)
      : files_(files), pasta_(std::move(pasta)), caminho_(std::move(caminho)) {}

  platform::IFileSystem& files_;
  std::string pasta_;
  std::string caminho_;
  std::unique_ptr<IInstaladorVerificado> verificado_;
  bool iniciado_ = false;
  bool removido_ = false;
};

// Lower-case hexadecimal digits of bytes.
std::string Hexadecimal(std::string_view bytes);
// The same text with A-F made lower case.
std::string HexMinusculo(std::string_view hex);

}  // namespace vq
