/*
 * Exercises an INI text held in memory: it is parsed from a string, looked up or changed by
 * section and key, and given back whole by text(). The write tests compare that whole text, so a
 * byte changed outside the edited entry fails them. Reads follow the Windows profile calls, and
 * writes must leave hand-made layout, line endings and binary junk as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/IniDocument.h"

namespace {

using namespace std::string_literals;

std::string AfterWrite(const std::string& before, const char* key, const char* value) {
  // Each call starts from a fresh document, so no case sees another's edits.
  IniDocument document(before);
  document.setValue("Main", key, value);
  return document.text();
}

TEST(IniDocument, FindsSectionAndKeyWithoutRegardToCase) {
  // Spaces around the key and the value are dropped, so ' scant = 20 ' reads as 20.
  const IniDocument document("[other]\nScanT=1\n[main]\n scant = 20 \n");
  EXPECT_EQ(document.value("Main", "ScanT"), "20");
  EXPECT_EQ(document.value("Other", "SCANT"), "1");
  EXPECT_EQ(document.value("Main", "PnchT"), std::nullopt);
  EXPECT_EQ(document.value("Missing", "ScanT"), std::nullopt);
}

TEST(IniDocument, KeysBeforeAnySectionBelongToNone) {
  EXPECT_EQ(IniDocument("ScanT=5\n[Main]\nTop=1\n").value("Main", "ScanT"), std::nullopt);
}

TEST(IniDocument, ReadsValuesAsTheProfileCallsDo) {
  // One pair of enclosing quotes is stripped, and only the first equals sign divides key from
  // value. A key with nothing after it reads as an empty string, which differs from the nullopt of
  // a missing key.
  EXPECT_EQ(IniDocument("[Main]\r\nTop=\"12\"\r\n").value("Main", "Top"), "12");
  EXPECT_EQ(IniDocument("[Main]\nTop=\n").value("Main", "Top"), "");
  EXPECT_EQ(IniDocument("[Main]\nTop=1=2\n").value("Main", "Top"), "1=2");
  const std::string longValue(3000, '7');
  // A value of 3000 characters is cut to 2047 on reading.
  EXPECT_EQ(IniDocument("[Main]\nTop=" + longValue).value("Main", "Top")->size(), 2047u);
}

// Notepad starts a UTF-8 file with a byte-order mark: the first section still reads, and the mark
// stays where it was.
TEST(IniDocument, AByteOrderMarkIsPassedOverAndKept) {
  const std::string bom = "\xEF\xBB\xBF";
  IniDocument document(bom + "[Options]\r\nBindings=1\r\n");
  EXPECT_EQ(document.value("Options", "Bindings"), "1");
  document.setValue("Options", "Tray", "1");
  EXPECT_EQ(document.text(), bom + "[Options]\r\nBindings=1\r\nTray=1\r\n");
  IniDocument empty(bom);
  empty.setValue("Main", "Top", "3");
  EXPECT_TRUE(empty.text().starts_with(bom + "[Main]")) << empty.text();
}

TEST(IniDocument, WriteReplacesTheValueInPlaceAndKeepsEveryOtherLine) {
  const std::string before =
      "; written by hand\n[Other]\nScanT=1\n\n[ main ]\nTop=5\nscant = 20\n[Tail]\nx=y\n";
  // Everything after the equals sign is replaced, its space included, while the key's own spelling
  // and spacing stay. The ScanT in [Other] is not touched.
  EXPECT_EQ(AfterWrite(before, "ScanT", "30"),
            "; written by hand\n[Other]\nScanT=1\n\n[ main ]\nTop=5\nscant =30\n[Tail]\nx=y\n");
}

TEST(IniDocument, WriteAddsAMissingKeyAfterTheSectionsLastEntry) {
  // The new entry goes before the blank line, which goes on separating the two sections.
  EXPECT_EQ(AfterWrite("[Main]\nTop=5\n\n[Other]\na=b\n", "Left", "3"),
            "[Main]\nTop=5\nLeft=3\n\n[Other]\na=b\n");
  EXPECT_EQ(AfterWrite("[Main]", "Left", "3"), "[Main]\nLeft=3\n");
}

TEST(IniDocument, WriteAddsAMissingSectionAtTheEnd) {
  EXPECT_EQ(AfterWrite("", "Top", "-1"), "[Main]\nTop=-1\n");
  // An unfinished last line is ended first, or the new header would run on from a=b.
  EXPECT_EQ(AfterWrite("[Other]\na=b", "Top", "1"), "[Other]\na=b\n[Main]\nTop=1\n");
}

TEST(IniDocument, WriteKeepsWindowsLineEndings) {
  EXPECT_EQ(AfterWrite("[Main]\r\nTop=5\r\n", "Top", "6"), "[Main]\r\nTop=6\r\n");
  EXPECT_EQ(AfterWrite("[Main]\r\nTop=5\r\n", "Left", "3"), "[Main]\r\nTop=5\r\nLeft=3\r\n");
}

// The reading drops one carriage return at a line's end, with or without its line feed; a
// last line cut after it is ended with the line feed alone, so it reads as it did.
TEST(IniDocument, WriteAfterALastLineEndingInACarriageReturnReadsBack) {
  // A header without its closing bracket still opens the section.
  const std::string header = "[Main\r";
  for (const std::string& before :
       {header, "x\r\n" + header, "\r\r!\0;\n\0\0\r\x1d\r\r\r\n\n"s + header,
        std::string("[Main]\r\nTop=1\r")}) {
    const std::string after = AfterWrite(before, "ScanT", "1234");
    EXPECT_EQ(IniDocument(after).value("Main", "ScanT"), "1234") << after;
    // Top must read the same before and after: 1 in the last case, absent in the others.
    EXPECT_EQ(IniDocument(after).value("Main", "Top"), IniDocument(before).value("Main", "Top"));
  }
  EXPECT_EQ(AfterWrite("x\r\n[Main\r", "Top", "2"), "x\r\n[Main\r\nTop=2\r\n");
}

TEST(IniDocument, ReplacingASectionKeepsItsPlaceAndTheLinesAroundIt) {
  const auto replaced = [](const std::string& before, const char* section,
                           const std::optional<IniDocument::Entries>& entries) {
    IniDocument document(before);
    document.replaceSection(section, entries);
    return document.text();
  };
  const std::string before =
      "[Main]\nTop=1\n\n[Profile1]\nName=A\n; note\nExe=a.exe\n\n[Tail]\nx=y\n";
  // The section's old lines all go, its note included, but the header keeps its spelling and the
  // blank line before [Tail] stays.
  EXPECT_EQ(replaced(before, "profile1", IniDocument::Entries{{"Name", "B"}, {"Title", "b*"}}),
            "[Main]\nTop=1\n\n[Profile1]\nName=B\nTitle=b*\n\n[Tail]\nx=y\n");
  // Passing nullopt removes the section with its header and one of the two blank lines around it.
  EXPECT_EQ(replaced(before, "Profile1", std::nullopt), "[Main]\nTop=1\n\n[Tail]\nx=y\n");
  EXPECT_EQ(replaced(before, "Profile2", IniDocument::Entries{{"Name", "C"}}),
            before + "[Profile2]\nName=C\n");
  EXPECT_EQ(replaced("[Main]\r\nTop=1", "P", IniDocument::Entries{{"k", "v"}}),
            "[Main]\r\nTop=1\r\n[P]\r\nk=v\r\n");
  // A section written twice by hand: the first takes the keys, the second goes.
  EXPECT_EQ(replaced("[P]\na=1\n[Q]\nq=1\n[p]\nb=2\n", "P", IniDocument::Entries{{"c", "3"}}),
            "[P]\nc=3\n[Q]\nq=1\n");
}

TEST(IniDocument, KeepsJunkAndBinaryLinesByteForByte) {
  // The length is given because the first byte is zero and would otherwise end the string at once.
  std::string junk("\x00\xff\xfe garbage [\n", 14);
  // Appended, not added: GCC 12 warns of a bound it misreads in the sum of the two.
  junk += "=no key\n\xe3\x81\x82\n";
  const std::string after = AfterWrite(junk + "[Main]\nTop=1\n", "Top", "2");
  EXPECT_EQ(after, junk + "[Main]\nTop=2\n");
  EXPECT_EQ(IniDocument(after).value("Main", "Top"), "2");
}

}  // namespace
