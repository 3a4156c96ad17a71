#include <gtest/gtest.h>

#include "ui/MainWindowLayout.h"

namespace {

// The bottom row, left to right, in each language: no control runs into the next, and the last
// ends inside the window.
TEST(MainWindowLayout, TheBottomRowFitsTheWindowInEachLanguage) {
  const layout::Control* row[] = {&layout::chkShift, &layout::chkCTRL, &layout::chkAlt,
                                  &layout::pnlAct, &layout::lblBtn};
  for (const Language language : {Language::Japanese, Language::English}) {
    for (std::size_t i = 0; i + 1 < std::size(row); ++i) {
      const layout::Box box = layout::BoxFor(*row[i], language);
      EXPECT_LE(box.left + box.width, layout::BoxFor(*row[i + 1], language).left)
          << row[i]->id << " runs into " << row[i + 1]->id;
    }
    const layout::Box last = layout::BoxFor(layout::lblBtn, language);
    EXPECT_LE(last.left + last.width, layout::ClientWidth);
  }
}

}  // namespace
