// The about box's version text and its open flag.
#include <gtest/gtest.h>

#include "panel/dialogs/Sobre.h"
#include "tests/fake/fake_engine.h"

namespace vq {
namespace {

TEST(Sobre, VersionText) {
  const struct {
    int maior, menor, revisao;
    const char* texto;
  } casos[] = {{1, 0, 0, "v 1.0"}, {4, 1, 2, "v 4.1.2"}, {4, 1, 0, "v 4.1"}, {2, 10, 1, "v 2.10.1"}};
  // The revision is shown only when it is not zero, so 4.1.0 reads v 4.1, and the minor number
  // keeps all its digits, as 2.10.1 shows.
  for (const auto& c : casos) EXPECT_EQ(TextoSoftware(c.maior, c.menor, c.revisao), c.texto);
}

TEST(Sobre, OpenFlagAndThisProgramsVersion) {
  fake::FakeEngine e;
  DialogoSobre sobre(e.m);
  // The label is already filled at construction, before Form_Load runs.
  EXPECT_EQ(sobre.lblSoftware(), "v 1.0");
  sobre.Form_Load();
  EXPECT_TRUE(e.m.SobreAberto);
  sobre.Form_Unload();
  EXPECT_FALSE(e.m.SobreAberto);
}

}  // namespace
}  // namespace vq
