#pragma once

#include <cstdint>
#include <vector>

#include "settings/Bindings.h"
#include "settings/RunPair.h"
#include "text/Catalogue.h"
#include "ui/Controls.h"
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
class BindingEditor {
 public:
  BindingEditor(const BindingDialogControls& controls, std::vector<Binding> bindings,
                const BindingDefaults& defaults);

  // Another binding chosen in the list: the fields are taken first; fields that cannot be
  // taken (an empty number, a name or check key taken, a key that would make two runs meet)
  // raise their error and the selection stays.
  void lstBindingsChange();
  // A new binding, with the first of F1 to F12 that no binding and not the window has as its
  // check key, and the window's punch key.
  void btnAddClick();
  void btnDeleteClick();
  // OK: the fields taken as the main window takes its boxes; the bindings as they now stand.
  std::vector<Binding> OkBindings();

 private:
  void ShowList();
  void ShowSelected();
  void TakeFields();
  // Raises the refusal of a name that is too long or another binding's.
  void RefuseName(const std::string& name) const;

  BindingDialogControls c_;
  std::vector<Binding> bindings_;
  BindingDefaults defaults_;
  int current_ = -1;  // the binding the fields show
};
