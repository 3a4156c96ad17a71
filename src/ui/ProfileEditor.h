#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ports/FrontWindow.h"
#include "ports/Timer.h"
#include "ports/WindowIdentities.h"
#include "settings/Bindings.h"
#include "settings/Profiles.h"
#include "settings/RunPair.h"
#include "text/Catalogue.h"
#include "ui/Controls.h"
#include "ui/ListEditor.h"
#include "ui/RunFields.h"

// The controls of the per-program settings dialog, owned by the toolkit layer.
struct ProfileDialogControls {
  ListControl& lstProfiles;
  TextInput& txtName;
  TextInput& txtExe;
  TextInput& txtClass;
  TextInput& txtTitle;
  Captioned& lblWatch;
  KeyComboBox& cmbPuncher;
  RunFields run;
  CheckBox& chkScanCodes;
  // The inputs that show the selected profile: greyed while none is.
  std::vector<InputControl*> inputs() const;
};

// What a new profile starts with, and what a profile shows for a key it does not name: the
// window's pair from [Main] and [Options] as stored; and the bindings that may run beside it
// (none with their option off), whose check keys a profile may not press.
struct ProfileDefaults {
  RunPair window;
  std::vector<Binding> bindings;
  Language language = Language::Japanese;  // what the dialog speaks
};

// How long the dialog waits for a window to come to the front, and how often it looks.
inline constexpr std::uint32_t WatchTickMs = 100;
inline constexpr std::uint32_t WatchTicks = 100;

// The per-program settings dialog's logic: the list of profiles, the fields of the one
// selected, adding and deleting, and filling the match keys from the next application window
// that comes to the front. Nothing is written here: OK hands the profiles to the main window.
class ProfileEditor : public ListEditor<Profile> {
 public:
  ProfileEditor(const ProfileDialogControls& controls, std::vector<Profile> profiles,
                const ProfileDefaults& defaults, FrontWindow& frontWindow,
                WindowIdentities& identities, Timer& tmrWatch);
  ~ProfileEditor() override;
  ProfileEditor(const ProfileEditor&) = delete;
  ProfileEditor& operator=(const ProfileEditor&) = delete;

  // Another profile chosen in the list: the fields are taken first; a field that cannot be
  // taken (an empty number, a key a binding checks) raises its error and the selection stays.
  void lstProfilesChange() { lstChange(); }
  void btnAddClick();
  // Waits up to 10 s for an application window to come to the front, and fills the match keys
  // from it (its program file, class and title), for the user to make patterns of; a profile
  // not yet named takes the program's name.
  void btnFromWindowClick();
  // OK: the fields taken as the main window takes its boxes (digits only; an empty number is
  // the conversion error, and the dialog stays); the profiles as they now stand.
  std::vector<Profile> OkProfiles() { return okItems(); }

 private:
  std::vector<std::string> lines() const override;
  void showSelected() override;
  void takeFields() override;
  void Watch();

  ProfileDialogControls c_;
  ProfileDefaults defaults_;
  FrontWindow& frontWindow_;
  WindowIdentities& identities_;
  Timer& watchTimer_;
  std::uint32_t watchTicksLeft_ = 0;
};
