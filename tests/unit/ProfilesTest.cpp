/*
 * Checks how profiles are read from and written to the numbered sections of an ini file held in
 * memory. Both directions go through a ConfIni over a MemoryProfileFile, whose text a test fills
 * beforehand or compares afterwards. Reading stops at the first missing number, so writing has to
 * number from one without gaps and clear the section that follows the last. The remaining tests
 * cover which texts survive the round trip and what a failed write does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/MemoryProfileFile.h"
#include "settings/IniDocument.h"
#include "settings/Profiles.h"

namespace {

// The path ConfIni opens; the fake finds its text under exactly this key.
constexpr const char* kFile = ".\\conf.ini";

TEST(Profiles, ReadFromOneUpToTheFirstNumberMissing) {
  MemoryProfileFile profile;
  profile.files[kFile] =
      "[Main]\nPncCode=90\n"
      "[Profile1]\nName=Game A\nExe=game.exe\nPncCode=88\nPnchT=100\n"
      "[profile2]\nClass=UnityWndClass\nTitle=*Quest*\nPShift=1\nUnknown=5\n"
      "[Profile4]\nName=never read: Profile3 is missing\n";
  ConfIni ini(profile);
  const std::vector<Profile> profiles = ReadProfiles(ini);
  ASSERT_EQ(profiles.size(), 2u);
  EXPECT_EQ(profiles[0],
            (Profile{"Game A", "game.exe", "", "", {.punchKey = 88, .punchInterval = 100}}));
  // The section name matches in any letter case, the unknown key is skipped, and settings not
  // named stay unset: PncCode=90 of [Main] is not filled in here.
  EXPECT_EQ(profiles[1], (Profile{"", "", "UnityWndClass", "*Quest*", {.shift = true}}));
}

TEST(Profiles, NoSectionsNoProfilesAndNoFileMade) {
  MemoryProfileFile profile;
  ConfIni ini(profile);
  EXPECT_TRUE(ReadProfiles(ini).empty());
  EXPECT_TRUE(profile.files.empty());
}

// Every section written whole, numbered without gaps; the one after the last removed, so that
// a list that shrank reads back as written (a stale section would otherwise come back the day
// the list grows again).
TEST(Profiles, WrittenWholeNumberedWithoutGapsAndReadBackAsWritten) {
  MemoryProfileFile profile;
  profile.files[kFile] =
      "[Main]\nPncCode=90\n"
      "[Profile1]\nName=Old\n; a note\nTitle=x\n"
      "[Profile2]\nName=Gone\n"
      "[Profile3]\nName=Gone too\n";
  ConfIni ini(profile);
  const std::vector<Profile> written{
      {"Game A", "game.exe", "", "", {.punchKey = 88, .shift = true}},
      {"Game B", "", "", "B*", {}},
  };
  WriteProfiles(ini, written);
  // Old keys and the note inside a section are gone, and so is [Profile3]. Empty match keys are
  // written out, while settings without a value get no line.
  EXPECT_EQ(profile.files[kFile],
            "[Main]\nPncCode=90\n"
            "[Profile1]\nName=Game A\nExe=game.exe\nClass=\nTitle=\nPncCode=88\nPShift=1\n"
            "[Profile2]\nName=Game B\nExe=\nClass=\nTitle=B*\n");
  // Shrinking from two to one must remove [Profile2], or Game B would be read back as well.
  WriteProfiles(ini, {written[0]});
  EXPECT_EQ(ReadProfiles(ini), std::vector<Profile>{written[0]});
}

// A text reads back exactly as written, whatever the reading rule would trim or unquote.
TEST(Profiles, EveryTextReadsBackAsWritten) {
  const std::string texts[] = {
      "Game",   "Game ", " Game",          "\tGame\t",   "\"Game\"",   "'Game'", "\"Game",
      "Game\"", "\"\"",  "\"Game\" \"x\"", "a=b; c [d]", "ゲーム * ?", " ",      "\"\"Game\"\""};
  for (const std::string& text : texts) {
    MemoryProfileFile profile;
    ConfIni ini(profile);
    const Profile written{text, text, text, text, {}};
    WriteProfiles(ini, {written});
    const std::vector<Profile> read = ReadProfiles(ini);
    ASSERT_EQ(read.size(), 1u) << text;
    EXPECT_EQ(read[0], written) << "[" << text << "] stored as " << profile.files[kFile];
  }
}

TEST(Profiles, OnlyATextWithoutLineBreaksOrNulCanBeStored) {
  for (const std::string text : {"Game\n[Main]\nChkCode=65", "Game\r", "a\rb", "x\n"}) {
    EXPECT_FALSE(StorableValue(text)) << text;
  }
  // The explicit length of 3 keeps the NUL and the b in the string; without it the text would end
  // after the a.
  EXPECT_FALSE(StorableValue(std::string("a\0b", 3)));
  EXPECT_TRUE(StorableValue(" \"Game\"\t"));
}

TEST(Profiles, ARefusedWriteRaisesTheWriteError) {
  MemoryProfileFile profile;
  // No writes left makes the first one fail.
  profile.writesLeft = 0;
  ConfIni ini(profile);
  EXPECT_THROW(WriteProfiles(ini, {{"A", "a.exe", "", "", {}}}), IniWriteError);
}

}  // namespace
