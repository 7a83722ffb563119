#pragma once
// The main window alone, for Windows tests: its start-up loads and its process
// are not wanted there.
#include <cstdint>
#include <string>

#include "panel/FrmMW_win32.h"
#include "tests/fake/fake_engine.h"

namespace vq::testing {

class SemCarregamentos : public ICarregamentos {
 public:
  std::string PastaConfig() override { return {}; }
  void CarregaDefinicoes() override {}
  void CarregaListas() override {}
  void CarregaExcecoes() override {}
  void AtualizaAplicativos() override {}
  void ImportaPersonalDat() override {}
  std::string TextoVersao(bool) override { return {}; }
};

class SemProcesso : public IProcesso {
 public:
  std::string Argumentos() override { return {}; }
  bool OutraCopiaRodando() override { return false; }
  bool OutraCopia(std::uint32_t) override { return false; }
  void CriaJanelaSegundaCopia() override {}
  void OcultaProcesso() override {}
  void Encerra(int) override {}
};

// A main window over the fake engine, not yet created.
struct FrmMWSozinha {
  fake::FakeEngine e;
  SemCarregamentos carga;
  SemProcesso processo;
  win32::FrmMW frm{e.m, carga, processo};
};

}  // namespace vq::testing
