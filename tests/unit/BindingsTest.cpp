#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/MemoryProfileFile.h"
#include "settings/Bindings.h"

namespace {

constexpr const char* kFile = ".\\conf.ini";

TEST(Bindings, ReadUpToTheFirstNumberMissingEachKeyByItsSectionsRule) {
  MemoryProfileFile profile;
  profile.files[kFile] =
      "[Main]\nPncCode=90\n"
      "[Binding1]\nName=Attack\nChkCode=112\nPncCode=65\nPnchT=100\nHold=1\nJitter=80\n"
      "[binding2]\nPncCode=66\nPShift=2\nCount=-5\nExe=not a binding key\n"
      "[Binding3]\nChkCode=x\n"
      "[Binding5]\nName=never read: Binding4 is missing\n";
  ConfIni ini(profile);
  const std::vector<Binding> bindings = ReadBindings(ini);
  ASSERT_EQ(bindings.size(), 3u);
  EXPECT_EQ(
      bindings[0],
      (Binding{
          "Attack",
          {.checkKey = 112, .punchKey = 65, .punchInterval = 100, .hold = true, .jitter = 50}}));
  EXPECT_EQ(bindings[1], (Binding{"", {.punchKey = 66, .shift = false, .count = 0}}));
  // A key that does not read is not named, but the section is there.
  EXPECT_EQ(bindings[2], (Binding{"", {}}));
}

TEST(Bindings, AtMostSixteenAreRead) {
  MemoryProfileFile profile;
  for (int i = 1; i <= 20; ++i) {
    profile.files[kFile] +=
        "[Binding" + std::to_string(i) + "]\nPncCode=" + std::to_string(i) + "\n";
  }
  ConfIni ini(profile);
  EXPECT_EQ(ReadBindings(ini).size(), kMostBindings);
}

// Every section written whole and numbered without gaps; those after the last removed, so
// that a list that shrank reads back as written and no removed binding comes back when it
// grows again.
TEST(Bindings, WrittenWholeAndRemovedOnesRemoved) {
  MemoryProfileFile profile;
  profile.files[kFile] =
      "[Main]\nPncCode=90\n"
      "[Binding1]\nName=Old\n; a note\nPncCode=1\n"
      "[Binding2]\nName=Gone\n"
      "[Binding3]\nName=Gone too\n"
      "[Options]\nHold=1\n";
  ConfIni ini(profile);
  const Binding attack{"Attack ", {.checkKey = 112, .punchKey = 65, .hold = false, .jitter = 20}};
  WriteBindings(ini, {attack});
  EXPECT_EQ(profile.files[kFile],
            "[Main]\nPncCode=90\n"
            "[Binding1]\nName=\"Attack \"\nChkCode=112\nPncCode=65\nHold=0\nJitter=20\n"
            "[Options]\nHold=1\n");
  EXPECT_EQ(ReadBindings(ini), std::vector<Binding>{attack});
}

TEST(Bindings, ARefusedWriteRaisesTheWriteError) {
  MemoryProfileFile profile;
  profile.writesLeft = 0;
  ConfIni ini(profile);
  EXPECT_THROW(WriteBindings(ini, {{"A", {.checkKey = 112, .punchKey = 65}}}), IniWriteError);
}

}  // namespace
