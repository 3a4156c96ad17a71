/*
 * Checks how ConfIni reads and writes integers in .\conf.ini, reports a refused write and flushes,
 * all against an in-memory profile whose text the tests set and compare directly.
 */
#include <gtest/gtest.h>

#include "fakes/MemoryProfileFile.h"
#include "settings/ConfIni.h"

namespace {

TEST(ConfIni, ReadsTheDefaultWhenTheKeyIsMissingOrNoInteger) {
  MemoryProfileFile profile;
  ConfIni ini(profile);
  EXPECT_EQ(ini.ReadInteger("Main", "ScanT", 80), 80);
  profile.files[".\\conf.ini"] = "[Main]\nScanT=fast\nChkCode=$2C\n";
  EXPECT_EQ(ini.ReadInteger("Main", "ScanT", 80), 80);
  // "$" marks hexadecimal: $2C is 2 * 16 + 12 = 44, so the default 13 is not used.
  EXPECT_EQ(ini.ReadInteger("Main", "ChkCode", 13), 44);
}

TEST(ConfIni, WritesSignedDecimal) {
  MemoryProfileFile profile;
  ConfIni ini(profile);
  ini.WriteInteger("Main", "Top", -25);
  ini.WriteInteger("Main", "PncCode", 255);
  EXPECT_EQ(profile.files[".\\conf.ini"], "[Main]\nTop=-25\nPncCode=255\n");
}

TEST(ConfIni, RefusedWriteRaisesTheWriteErrorNamingTheFile) {
  MemoryProfileFile profile;
  profile.writesLeft = 0;
  ConfIni ini(profile);
  try {
    ini.WriteInteger("Main", "Top", 1);
    // Without this the test would pass when nothing is thrown.
    FAIL() << "no error";
  } catch (const IniWriteError& error) {
    EXPECT_STREQ(error.what(), ".\\conf.ini に書き込めません");
  }
}

TEST(ConfIni, UpdateFileFlushesTheFile) {
  MemoryProfileFile profile;
  ConfIni(profile).UpdateFile();
  EXPECT_EQ(profile.flushed[".\\conf.ini"], 1);
}

}  // namespace
