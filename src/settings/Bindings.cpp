/*
 * Stores bindings as numbered sections, one each, with the numbering left to kBindingSections.
 * ReadBinding decides whether a section counts as a binding; reading and writing both use it, so
 * they agree on which sections belong to the list.
 */
#include "settings/Bindings.h"

#include "settings/IniDocument.h"
#include "settings/NumberedSections.h"

namespace {
constexpr const char* kNameKey = "Name";
const NumberedSections kBindingSections("Binding", kMostBindings);

// The binding in the section; nothing where the section names no key.
std::optional<Binding> ReadBinding(ConfIni& ini, const std::string& section) {
  Binding binding;
  binding.name = ini.ReadString(section, kNameKey);
  const bool named = ReadOverrides(ini, section, OverridesOf::Binding, binding.settings);
  // A name alone is enough to keep a binding, and so are overrides without a name.
  if (!named && binding.name.empty()) return std::nullopt;
  return binding;
}
}  // namespace

std::string BindingSection(std::size_t index) {
  return kBindingSections.section(index);
}

std::vector<Binding> ReadBindings(ConfIni& ini) {
  return kBindingSections.read<Binding>(
      [&](const std::string& section) { return ReadBinding(ini, section); });
}

void WriteBindings(ConfIni& ini, const std::vector<Binding>& bindings) {
  std::vector<ProfileFile::SectionKeys> sections;
  for (const Binding& binding : bindings) {
    ProfileFile::SectionKeys keys;
    // Quoted where needed: a name with a leading space would lose it when read back.
    keys.emplace_back(kNameKey, StoredValue(binding.name));
    AddOverrides(keys, binding.settings);
    sections.push_back(std::move(keys));
  }
  kBindingSections.write(ini, sections, [&](const std::string& section) {
    return ReadBinding(ini, section).has_value();
  });
}
