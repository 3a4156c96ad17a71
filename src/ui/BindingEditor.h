#pragma once

#include <cstdint>
#include <vector>

#include "settings/Bindings.h"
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

// What a binding shows for a key it does not name, and what a new one starts with: the main
// window's settings and the options; and the window's check key, which no binding may take.
struct BindingDefaults {
  std::int32_t checkKey = 44;
  std::int32_t punchKey = 13;
  RunFieldDefaults run;
  std::uint32_t jitter = 0;
  bool hold = false;
  bool mouseButtons = false;               // the key lists offer the mouse buttons
  Language language = Language::Japanese;  // what the dialog speaks
};

// The bindings dialog's logic: the list of bindings, the fields of the one selected, adding
// and deleting. Nothing is written here: OK hands the bindings to the main window.
class BindingEditor {
 public:
  BindingEditor(const BindingDialogControls& controls, std::vector<Binding> bindings,
                const BindingDefaults& defaults);

  // Another binding chosen in the list: the fields are taken first; fields that cannot be
  // taken (an empty number, a check key taken) raise their error and the selection stays.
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
  // Raises the refusal of a check key the window or another binding has.
  void RefuseTakenCheckKey(std::int32_t checkKey) const;

  BindingDialogControls c_;
  std::vector<Binding> bindings_;
  BindingDefaults defaults_;
  int current_ = -1;  // the binding the fields show
};
