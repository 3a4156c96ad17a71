#include "settings/Bindings.h"

#include "settings/IniDocument.h"

namespace {
constexpr const char* kNameKey = "Name";

// The binding in the section; nothing where the section names no key.
std::optional<Binding> ReadBinding(ConfIni& ini, const std::string& section) {
  Binding binding;
  binding.name = ini.ReadString(section, kNameKey);
  const bool named = ReadOverrides(ini, section, OverridesOf::Binding, binding.settings);
  if (!named && binding.name.empty()) return std::nullopt;
  return binding;
}
}  // namespace

std::string BindingSection(std::size_t index) {
  return "Binding" + std::to_string(index + 1);
}

std::string BindingName(const Binding& binding, std::size_t index) {
  return binding.name.empty() ? BindingSection(index) : binding.name;
}

std::vector<Binding> ReadBindings(ConfIni& ini) {
  std::vector<Binding> bindings;
  while (bindings.size() < kMostBindings) {
    auto binding = ReadBinding(ini, BindingSection(bindings.size()));
    if (!binding) break;
    bindings.push_back(std::move(*binding));
  }
  return bindings;
}

void WriteBindings(ConfIni& ini, const std::vector<Binding>& bindings) {
  std::size_t index = 0;
  for (; index < bindings.size() && index < kMostBindings; ++index) {
    ProfileFile::SectionKeys keys;
    keys.emplace_back(kNameKey, StoredValue(bindings[index].name));
    AddOverrides(keys, bindings[index].settings);
    ini.WriteSection(BindingSection(index), keys);
  }
  // A list that shrank leaves no binding behind to come back when it grows again.
  for (; index < kMostBindings && ReadBinding(ini, BindingSection(index)); ++index) {
    ini.WriteSection(BindingSection(index), std::nullopt);
  }
}
