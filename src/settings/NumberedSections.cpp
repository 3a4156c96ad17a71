/*
 * Writes a list over its old numbered sections, then clears the old tail.
 */
#include "settings/NumberedSections.h"

std::string NumberedSections::section(std::size_t index) const {
  return prefix_ + std::to_string(index + 1);
}

void NumberedSections::write(ConfIni& ini, const std::vector<ProfileFile::SectionKeys>& sections,
                             const std::function<bool(const std::string&)>& holdsItem) const {
  std::size_t index = 0;
  for (; index < sections.size() && index < most_; ++index) {
    ini.WriteSection(section(index), sections[index]);
  }
  // Carries on from the first number past the new list: two items over an old four remove sections
  // 3 and 4.
  for (; index < most_ && holdsItem(section(index)); ++index) {
    ini.WriteSection(section(index), std::nullopt);
  }
}
