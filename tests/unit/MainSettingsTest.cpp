// The window's own settings, [Main]: each key read with its rule, written at its moment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/MemoryProfileFile.h"
#include "settings/MainSettings.h"

namespace {

constexpr const char* kFile = ".\\conf.ini";

TEST(MainSettings, EachKeyReadWithItsRule) {
  struct Case {
    const char* text;
    MainSettings expected;
  };
  const Case cases[] = {
      {"", {}},
      {"[Main]\nTop=10\nLeft=-20\nChkCode=$41\nPncCode=66\nScanT=50\nPnchT=100\nPShift=1\n",
       {10, -20, 0x41, 66, 50, 100, true, false, false}},
      // A flag is set only at 1; what does not read as an integer reads as the default.
      {"[Main]\nPShift=2\nPCtrl=x\nPAlt=1\nChkCode=print\nPnchT=\n",
       {0, 0, 44, 13, 80, 800, false, false, true}},
  };
  for (const Case& c : cases) {
    MemoryProfileFile file;
    if (*c.text) file.files[kFile] = c.text;
    ConfIni ini(file);
    EXPECT_EQ(ReadMainSettings(ini), c.expected) << c.text;
  }
}

// At each moment its own keys, in the table's order; each value taken just before its write,
// so a refused write leaves the keys before it written and taken, and no later one.
TEST(MainSettings, WrittenAtTheirMomentInOrderUpToARefusedWrite) {
  EXPECT_EQ(MainKeysWrittenAt(WrittenAt::Close),
            (std::vector<MainKey>{MainKey::Top, MainKey::Left}));
  MemoryProfileFile file;
  ConfIni ini(file);
  MainSettings settings{1, 2, 65, 66, 50, 100, true, false, true};
  const std::vector<MainKey> apply = MainKeysWrittenAt(WrittenAt::Apply);
  WriteMainSettings(ini, settings, apply);
  EXPECT_EQ(file.files[kFile],
            "[Main]\nChkCode=65\nPncCode=66\nScanT=50\nPnchT=100\nPShift=1\nPCtrl=0\nPAlt=1\n");

  MemoryProfileFile refusing;
  refusing.writesLeft = 2;
  ConfIni refused(refusing);
  std::vector<MainKey> taken;
  MainSettings applied;
  EXPECT_THROW(WriteMainSettings(refused, applied, apply,
                                 [&](MainKey key, MainSettings& s) {
                                   taken.push_back(key);
                                   s.checkKey = 70;
                                 }),
               IniWriteError);
  EXPECT_EQ(taken, (std::vector<MainKey>{MainKey::ChkCode, MainKey::PncCode, MainKey::ScanT}));
  EXPECT_EQ(refusing.files[kFile], "[Main]\nChkCode=70\nPncCode=13\n");
}

}  // namespace
