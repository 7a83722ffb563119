/*
 * Checks a downloaded installer against a SHA-256 hexadecimal digest before starting it, and
 * manages the random folder it is downloaded into. InstaladorBaixado::Cria makes the folder.
 * Verifica asks an IInstalador for a verified handle, Inicia runs it, and Remove or the destructor
 * deletes the file and the folder unless the installer has started. The portable handle hashes the
 * file again right before it launches it, so a file changed after Verifica is not run.
 * RemoveDeixados clears folders left behind by earlier runs.
 */
#include "update/Instalador.h"

#include <algorithm>

#include "platform/sha256.h"

namespace vq {
namespace {

// A pass's folder: this prefix and its random bytes in lower-case hexadecimal.
constexpr std::string_view kPrefixoPasta = "vq";
constexpr std::size_t kBytesAleatorios = 16;

// Only the prefix followed by exactly 32 lower-case hexadecimal digits matches; an upper-case
// digit or any other length is skipped.
bool NomeDePastaBaixada(std::string_view nome) {
  if (nome.size() != kPrefixoPasta.size() + 2 * kBytesAleatorios) return false;
  if (nome.substr(0, kPrefixoPasta.size()) != kPrefixoPasta) return false;
  return std::all_of(nome.begin() + kPrefixoPasta.size(), nome.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A folder or a file of its own, not a link to one somewhere else.
bool PastaSimples(std::uint32_t atributos) {
  // A reparse point is rejected, so the cleanup never follows a link into a folder elsewhere.
  return (atributos & platform::kAttrDirectory) && !(atributos & platform::kAttrReparsePoint);
}
bool ArquivoSimples(std::uint32_t atributos) {
  return !(atributos & (platform::kAttrDirectory | platform::kAttrReparsePoint));
}

}  // namespace

bool HashValido(std::string_view sha256) {
  // Either case is accepted here; HexMinusculo lowers it before it is compared with Hexadecimal's
  // lower-case output.
  if (sha256.size() != 64) return false;
  for (char c : sha256) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

std::string Hexadecimal(std::string_view bytes) {
  static constexpr char kDigitos[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    // The high nibble comes first: the byte 0xA5 gives "a5".
    hex += kDigitos[c >> 4];
    hex += kDigitos[c & 15];
  }
  return hex;
}

std::string HexMinusculo(std::string_view hex) {
  std::string s(hex);
  for (char& c : s) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::optional<std::string> InstaladorPortavel::Sha256Arquivo(const std::string& caminho) {
  const auto dados = files_.ReadWhole(caminho);
  if (!dados) return std::nullopt;
  const auto digest = platform::Sha256::Hash(*dados);
  return Hexadecimal(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

namespace {

// The portable check cannot hold the file: it checks it again at the start.
class VerificadoPortavel : public IInstaladorVerificado {
 public:
  VerificadoPortavel(InstaladorPortavel& instalador, platform::IShellApi& shell, std::string caminho,
                     std::string sha256)
      : instalador_(instalador), shell_(shell), caminho_(std::move(caminho)), sha256_(std::move(sha256)) {}
  Inicio Inicia() override {
    // An unreadable file gives nullopt, which never equals the stored digest. ShellExecute reports
    // success with a value above 32, and kSwHide starts it with no window shown.
    if (instalador_.Sha256Arquivo(caminho_) != sha256_) return Inicio::kDiferente;
    constexpr int kSwHide = 0;
    return shell_.ShellExecute(0, "Open", caminho_, "/silent", "", kSwHide) > 32 ? Inicio::kIniciado
                                                                                   : Inicio::kNaoIniciou;
  }

 private:
  InstaladorPortavel& instalador_;
  platform::IShellApi& shell_;
  std::string caminho_;
  std::string sha256_;
};

}  // namespace

std::unique_ptr<IInstaladorVerificado> InstaladorPortavel::Verifica(const std::string& caminho,
                                                                    const std::string& sha256) {
  if (!HashValido(sha256)) return nullptr;
  const auto hash = Sha256Arquivo(caminho);
  // The digest computed here is kept, so Inicia compares against the file's own earlier bytes.
  if (!hash || *hash != HexMinusculo(sha256)) return nullptr;
  return std::make_unique<VerificadoPortavel>(*this, shell_, caminho, *hash);
}

std::unique_ptr<InstaladorBaixado> InstaladorBaixado::Cria(platform::IFileSystem& files, platform::ICrypto& crypto,
                                                           const std::string& pastaTemp,
                                                           const std::string& nomeArquivo, platform::FileError& erro) {
  // 128 random bits: no one can make the folder first or guess where it is.
  const auto aleatorio = crypto.RandomBytes(kBytesAleatorios);
  if (!aleatorio) {
    erro = platform::FileError::kOther;
    return nullptr;
  }
  std::string pasta = pastaTemp;
  // A trailing backslash is added only when missing, so "C:\Temp" and "C:\Temp\" give the same
  // folder.
  if (pasta.empty() || pasta.back() != '\\') pasta += '\\';
  pasta += std::string(kPrefixoPasta) + Hexadecimal(*aleatorio);
  // A failed creation reports its reason through erro and returns null.
  if (!files.CreateFolder(pasta)) {
    erro = files.LastError();
    return nullptr;
  }
  // pasta_ keeps the trailing backslash; Remove strips it again before RemoveFolder.
  pasta += '\\';
  std::string caminho = pasta + nomeArquivo;
  return std::unique_ptr<InstaladorBaixado>(new InstaladorBaixado(files, std::move(pasta), std::move(caminho)));
}

InstaladorBaixado::~InstaladorBaixado() {
  // A started installer may still be using its file, so it is left in place; an earlier Remove is
  // not repeated.
  if (!iniciado_ && !removido_) Remove();
}

bool InstaladorBaixado::Verifica(IInstalador& instalador, const std::string& sha256) {
  // A missing file gets no check at all; any earlier verified handle is replaced in both cases.
  verificado_ = files_.Attributes(caminho_) ? instalador.Verifica(caminho_, sha256) : nullptr;
  return verificado_ != nullptr;
}

IInstaladorVerificado::Inicio InstaladorBaixado::Inicia() {
  if (!verificado_) return IInstaladorVerificado::Inicio::kDiferente;
  const auto r = verificado_->Inicia();
  // Only a real start sets iniciado_; after that Remove refuses to delete anything.
  if (r == IInstaladorVerificado::Inicio::kIniciado) iniciado_ = true;
  return r;
}

bool InstaladorBaixado::Remove() {
  if (iniciado_) return false;
  verificado_.reset();
  if (files_.Attributes(caminho_)) files_.RemoveFile(caminho_);
  // The folder counts as removed when RemoveFolder succeeds or when it no longer exists.
  removido_ = files_.RemoveFolder(pasta_.substr(0, pasta_.size() - 1)) || !files_.Attributes(pasta_);
  return removido_;
}

void InstaladorBaixado::RemoveDeixados(platform::IFileSystem& files, const std::string& pastaTemp,
                                       const std::string& nomeArquivo) {
  if (pastaTemp.empty()) return;
  std::string temp = pastaTemp;
  if (temp.back() != '\\') temp += '\\';
  const auto entradas = files.ListFolder(temp);
  if (!entradas) return;
  for (const auto& entrada : *entradas) {
    if (!NomeDePastaBaixada(entrada.name) || !PastaSimples(entrada.attributes)) continue;
    const std::string pasta = temp + entrada.name;
    const auto dentro = files.ListFolder(pasta);
    // A folder with more than one entry is left alone; an empty one goes straight to removal.
    if (!dentro || dentro->size() > 1) continue;
    if (dentro->size() == 1) {
      const auto& arquivo = dentro->front();
      if (arquivo.name != nomeArquivo || !ArquivoSimples(arquivo.attributes)) continue;
      // Still in use (an installer that runs yet): the folder waits for a later pass.
      if (!files.RemoveFile(pasta + '\\' + arquivo.name)) continue;
    }
    // A failed removal is ignored; the folder is tried again on a later pass.
    files.RemoveFolder(pasta);
  }
}

}  // namespace vq
