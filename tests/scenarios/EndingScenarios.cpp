// Every way a run can end, at a random moment of either half, with every set of modifiers:
// afterwards no key the program pressed is down. The program releases what it holds on every
// ending it hears of; a kill or a crash leaves it to the guard. The ways are the system's own,
// so the cases are made once the suite's driver is known.
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Scenario.h"

namespace {

class EndingDuringARun : public Scenario {
 public:
  EndingDuringARun(RunEnding ending, int modifiers)
      : ending_(std::move(ending)), modifiers_(modifiers) {}

  void TestBody() override {
    std::ostringstream conf;
    conf << "[Main]\nPnchT=200\nPShift=" << (modifiers_ & 1) << "\nPCtrl=" << (modifiers_ >> 1 & 1)
         << "\nPAlt=" << (modifiers_ >> 2 & 1) << "\n";
    d.writeConf(conf.str());
    auto app = start();
    ASSERT_TRUE(app->started());
    PressCheckKey(*app);
    ASSERT_TRUE(WaitFor([&] { return d.isDown(kEnter); }, 2000));
    std::mt19937 random(static_cast<unsigned>(modifiers_ * 31 + ending_.name.size()));
    d.sleep(std::uniform_int_distribution<int>(0, 200)(random));  // either half
    const double ended = d.now();
    if (ending_.end) {
      ending_.end(*app);
    } else {
      PressCheckKey(*app);
    }
    const auto keys = {kEnter, kShift, kCtrl, kAlt};
    switch (ending_.kind) {
      case RunEnding::Kind::Stays:
        break;
      case RunEnding::Kind::Closes:
        ASSERT_TRUE(app->exited(5000));
        // The end of the session writes the position too.
        EXPECT_NE(d.readConf().find("Top="), std::string::npos) << "the position is not written";
        break;
      case RunEnding::Kind::Dies: {
        ASSERT_TRUE(app->exited(5000));
        // Released at all here, at any moment; how fast is the test of a kill while keys are
        // held.
        EXPECT_TRUE(WaitFor([&] { return !AnyDown(keys); }, 1000));
        double lastUp = ended;
        for (const RecordedKey& event : recorded(keys)) {
          if (event.up && event.ms > lastUp) lastUp = event.ms;
        }
        RecordProperty("release_ms", std::to_string(lastUp - ended));
        std::printf("%s: last key-up %.1f ms after the end\n", ending_.name.c_str(),
                    lastUp - ended);
        break;
      }
    }
    if (ending_.kind != RunEnding::Kind::Stays && ending_.exitCode) {
      EXPECT_EQ(app->exitCode(), *ending_.exitCode);
    }
    // A program that closed had the desktop take its key-ups before it exited: nothing is left
    // to wait for.
    const double settle = ending_.kind == RunEnding::Kind::Closes ? 0 : 200;
    EXPECT_TRUE(WaitFor([&] { return !AnyDown(keys); }, settle)) << Describe(recorded(keys));
    // The desktop has taken the key-ups; the recorder hears of them a little later.
    EXPECT_TRUE(WaitFor(
        [&] {
          const auto enter = recorded({kEnter});
          return !enter.empty() && enter.back().up;
        },
        1000));
    if (ending_.kind == RunEnding::Kind::Stays) {
      // Ended by its own path afterwards, the program leaves its guard nothing to release.
      app->requestClose();
      ASSERT_TRUE(app->exited(5000));
    }
    if (const auto outcome = app->guardOutcome(2000)) {
      if (ending_.kind == RunEnding::Kind::Dies) {
        EXPECT_TRUE(*outcome == 0 || *outcome == 2) << *outcome;
      } else {
        EXPECT_EQ(*outcome, 0) << "the program left keys to its guard";
      }
    }
  }

 private:
  // What the desktop received of the keys, for a failure.
  static std::string Describe(const std::vector<RecordedKey>& events) {
    std::ostringstream out;
    for (const RecordedKey& event : events) {
      out << event.stampMs << " " << event.vk << (event.up ? " up\n" : " down\n");
    }
    return out.str();
  }

  RunEnding ending_;
  int modifiers_;
};

void MakeEndingCases(const ScenarioDriver& driver) {
  // Every system's: the check key (as a user presses it) and the window's close button.
  std::vector<RunEnding> endings = {
      {"CheckKey", RunEnding::Kind::Stays, std::nullopt, nullptr},
      {"CloseButton", RunEnding::Kind::Closes, 0,
       [](ProgramUnderTest& app) { app.requestClose(); }},
  };
  for (RunEnding& ending : driver.endings()) endings.push_back(std::move(ending));
  for (const RunEnding& ending : endings) {
    for (int modifiers = 0; modifiers < 8; ++modifiers) {
      const std::string name = ending.name + (modifiers & 1 ? "Shift" : "") +
                               (modifiers & 2 ? "Ctrl" : "") + (modifiers & 4 ? "Alt" : "");
      ::testing::RegisterTest("Endings", ("EndingDuringARunLeavesNoKeyDown/" + name).c_str(),
                              nullptr, name.c_str(), __FILE__, __LINE__, [=]() -> Scenario* {
                                return new EndingDuringARun(ending, modifiers);
                              });
    }
  }
}

const bool kEndingCases = AddCasesOfTheSystem(&MakeEndingCases);

}  // namespace
