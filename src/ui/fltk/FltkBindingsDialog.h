#pragma once

#include <functional>
#include <vector>

#include "settings/Bindings.h"
#include "ui/BindingEditor.h"
#include "ui/fltk/FltkModalDialog.h"

// The bindings dialog, modal. Every handler of its logic runs through `run`, which shows an
// error in the common box and answers whether the handler took its event. OK hands the
// bindings to `take`, run the same way: the dialog closes once it has taken them, and stays
// when it raised an error. Returns once it is closed.
void ShowFltkBindingsDialog(const DialogLook& look, const std::vector<Binding>& bindings,
                            const BindingDefaults& defaults,
                            const std::function<bool(const std::function<void()>&)>& run,
                            const std::function<void(const std::vector<Binding>&)>& take);
