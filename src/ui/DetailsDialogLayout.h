#pragma once

#include "ui/MainWindowLayout.h"

// The details dialog (the number options, a row each), in pixels at 96 dots per inch. Both
// toolkits lay it out from these.
namespace details_layout {

inline constexpr Text Title = Text::DetailsTitle;
inline constexpr int ClientWidth = 244;
inline constexpr int RowPitch = 28;
// As the interval boxes.
inline constexpr int FieldMaxLength = layout::IntervalMaxLength;

// A number option's row: its label, its field and its note, side by side; the texts are the
// option's, in the interface's language.
struct Row {
  layout::Control label;
  layout::Control field;
  layout::Control note;
};

constexpr Row RowAt(int index) {
  const int top = index * RowPitch;
  const int id = 201 + 3 * index;
  return {{id, {8, 12 + top, 92, 12}, Text::Blank},
          {id + 1, {104, 8 + top, 50, 20}, Text::Blank},
          {id + 2, {160, 12 + top, 80, 12}, Text::Blank}};
}

// OK and Cancel under the rows, with the identifiers of the system's OK and Cancel.
constexpr layout::Control Ok(int rows) {
  return {1, {86, 12 + rows * RowPitch, 70, 22}, Text::Ok};
}
constexpr layout::Control Cancel(int rows) {
  return {2, {164, 12 + rows * RowPitch, 72, 22}, Text::Cancel};
}
constexpr int ClientHeight(int rows) {
  return 42 + rows * RowPitch;
}

}  // namespace details_layout
