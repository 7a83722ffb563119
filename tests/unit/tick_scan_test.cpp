// The rule that no modal window or message box runs inside a scan tick: work
// asked for during a tick waits for its end, in order, and a tick nested in that
// work keeps its own.
#include "engine/TickScan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

TEST(TickScan, OutsideATickWorkRunsAtOnce) {
  TickScan tick;
  std::vector<std::string> log;
  tick.ForaDoTick([&] { log.push_back("a"); });
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  EXPECT_EQ(tick.Pendentes(), 0u);
}

TEST(TickScan, InsideATickWorkWaitsForItsEndAndRunsInOrder) {
  TickScan tick;
  std::vector<std::string> log;
  ASSERT_TRUE(tick.Comeca());
  tick.ForaDoTick([&] { log.push_back("a"); });
  tick.ForaDoTick([&] {
    // The tick is over when its work runs: more work runs at once.
    EXPECT_FALSE(tick.EmCurso());
    tick.ForaDoTick([&] { log.push_back("b2"); });
    log.push_back("b");
  });
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tick.Pendentes(), 2u);
  EXPECT_FALSE(tick.Comeca()) << "a tick reached from a tick's yields is skipped";
  tick.Termina();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b2", "b"}));
  EXPECT_EQ(tick.Pendentes(), 0u);
  EXPECT_EQ(tick.Ticks(), 1u);
}

TEST(TickScan, ATickNestedInTheWorkRunsInFullAndKeepsItsOwnWork) {
  // The first piece of work is a dialog whose loop runs a tick; a message box
  // asked for in that tick opens at the nested tick's end, still inside the
  // dialog; the second piece of work waits for the dialog to close.
  TickScan tick;
  std::vector<std::string> log;
  ASSERT_TRUE(tick.Comeca());
  tick.ForaDoTick([&] {
    log.push_back("dialogo abre");
    ASSERT_TRUE(tick.Comeca());
    tick.ForaDoTick([&] { log.push_back("mensagem"); });
    tick.Termina();
    log.push_back("dialogo fecha");
  });
  tick.ForaDoTick([&] { log.push_back("segundo"); });
  tick.Termina();
  EXPECT_EQ(log, (std::vector<std::string>{"dialogo abre", "mensagem", "dialogo fecha", "segundo"}));
  EXPECT_EQ(tick.Ticks(), 2u);
}

}  // namespace
}  // namespace vq
