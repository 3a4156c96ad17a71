/*
 * Picks the input backend for a start, and words that pick for a printed list. A choice holds an
 * index into the offers it was made from, so it is of use only beside that same vector; where the
 * index is empty, the refusal says why. InputList calls ChooseInput without a name, so its last
 * line tells what an unnamed start takes.
 */
#include "desktop/InputChoice.h"

#include "text/Concat.h"

namespace {
InputChoice Chosen(const std::vector<InputOffer>& offers, bool waylandSession, std::size_t i) {
  return {i, {}, waylandSession && !offers[i].forWayland};
}
}  // namespace

InputChoice ChooseInput(const std::vector<InputOffer>& offers, bool waylandSession,
                        std::string_view named) {
  // A name settles it: where that backend cannot serve, no other is tried in its place.
  if (!named.empty()) {
    for (std::size_t i = 0; i < offers.size(); ++i) {
      if (offers[i].name != named) continue;
      if (offers[i].whyNot) {
        return {std::nullopt,
                Concat({"the input backend '", named, "' cannot serve here: ", *offers[i].whyNot})};
      }
      return Chosen(offers, waylandSession, i);
    }
    std::string names;
    for (const InputOffer& offer : offers) names += (names.empty() ? "" : ", ") + offer.name;
    return {std::nullopt, Concat({"no input backend is called '", named, "'; there are ", names})};
  }
  // Outside a Wayland session the first pass is skipped, so a forWayland offer is then taken only
  // by name.
  for (const bool wayland : {true, false}) {
    if (wayland && !waylandSession) continue;
    for (std::size_t i = 0; i < offers.size(); ++i) {
      if (offers[i].forWayland == wayland && !offers[i].whyNot) {
        return Chosen(offers, waylandSession, i);
      }
    }
  }
  return {std::nullopt, "no input backend can serve here"};
}

std::string InputList(const std::vector<InputOffer>& offers, bool waylandSession) {
  std::string list;
  for (const InputOffer& offer : offers) {
    list += Concat(
        {offer.name, ": ",
         offer.whyNot ? "cannot serve here: " + *offer.whyNot : std::string("can serve here"),
         "\n"});
  }
  const InputChoice choice = ChooseInput(offers, waylandSession);
  if (!choice.chosen) return list + Concat({"a start takes none: ", choice.refusal, "\n"});
  list += Concat({"a start takes ", offers[*choice.chosen].name,
                  choice.keysReachXOnly ? ": its keys reach X11 programs only" : "", "\n"});
  return list;
}
