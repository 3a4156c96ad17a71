#pragma once

#include <cstdint>
#include <vector>

#include "settings/Bindings.h"
#include "settings/RunPair.h"
#include "text/Catalogue.h"
#include "ui/Controls.h"
#include "ui/ListEditor.h"
#include "ui/RunFields.h"

// The controls of the bindings dialog, owned by the toolkit layer.
struct BindingDialogControls {
  ListControl& lstBindings;
  TextInput& txtName;
  KeyComboBox& cmbCheckKey;
  KeyComboBox& cmbPuncher;
  RunFields run;
  TextInput& txtJitter;
  CheckBox& chkHold;
  // The inputs that show the selected binding: greyed while none is.
  std::vector<InputControl*> inputs() const;
};

// What a binding shows for what it does not name, and what a new one starts with: the window's
// pair from [Main] and [Options] as stored, never what a run plays now.
struct BindingDefaults {
  RunPair window;
  Language language = Language::Japanese;  // what the dialog speaks
};

// The bindings dialog's logic: the list of bindings, the fields of the one selected, adding
// and deleting. Nothing is written here: OK hands the bindings to the main window.
class BindingEditor : public ListEditor<Binding> {
 public:
  BindingEditor(const BindingDialogControls& controls, std::vector<Binding> bindings,
                const BindingDefaults& defaults);

  // Another binding chosen in the list: the fields are taken first; fields that cannot be
  // taken (an empty number, a name or check key taken, a key that would make two runs meet)
  // raise their error and the selection stays.
  void lstBindingsChange() { lstChange(); }
  // A new binding, named anew, with the first of F1 to F12 that may be its check key, and the
  // window's punch key.
  void btnAddClick();
  // OK: the fields taken as the main window takes its boxes; the bindings as they now stand.
  std::vector<Binding> OkBindings() { return okItems(); }

 private:
  std::vector<std::string> lines() const override;
  void showSelected() override;
  void takeFields() override;
  // Raises the refusal of a name that is too long or another binding's.
  void RefuseName(const std::string& name) const;

  BindingDialogControls c_;
  BindingDefaults defaults_;
};
