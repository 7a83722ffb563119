// Makes Windows trust a certificate, for the end-to-end tests' local HTTPS
// server: adds it to the local machine's "ROOT" store.
//
//   vq_confia.exe CERTIFICADO.der     exit 0 when the store holds it
#include <windows.h>
#include <wincrypt.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/tools/ferramenta.h"

namespace {

int Roda() {
  if (__argc != 2) return ferramenta::kUso;
  std::ifstream f(__argv[1], std::ios::binary);
  const std::string der((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (der.empty()) return ferramenta::Falhou("vq_confia: the certificate could not be read");
  HCERTSTORE loja = CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, "ROOT");
  if (!loja) return ferramenta::Falhou("vq_confia: the ROOT store could not be opened");
  const BOOL ok = CertAddEncodedCertificateToStore(loja, X509_ASN_ENCODING,
                                                   reinterpret_cast<const BYTE*>(der.data()),
                                                   static_cast<DWORD>(der.size()), CERT_STORE_ADD_REPLACE_EXISTING,
                                                   nullptr);
  CertCloseStore(loja, 0);
  return ok ? ferramenta::kSim : ferramenta::Falhou("vq_confia: the certificate was not added");
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ferramenta::DizQueComecou();
  return ferramenta::SemExcecao("vq_confia", Roda);
}
