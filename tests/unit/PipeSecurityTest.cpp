// The Windows control pipe's security descriptor, as the text the system is given.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "control/PipeSecurity.h"

namespace {

TEST(PipeSecurity, TheUserAloneAndNoLowerIntegrityLevel) {
  const struct {
    std::uint32_t rid;
    const char* expected;
  } cases[] = {
      // Elevated: only a process at the high level may open it.
      {0x3000, "D:P(A;;GA;;;S-1-5-21-1-2-3-1001)S:(ML;;NWNR;;;S-1-16-12288)"},
      // Not elevated: a sandboxed (low) process may not.
      {0x2000, "D:P(A;;GA;;;S-1-5-21-1-2-3-1001)S:(ML;;NWNR;;;S-1-16-8192)"},
      {0x2100, "D:P(A;;GA;;;S-1-5-21-1-2-3-1001)S:(ML;;NWNR;;;S-1-16-8448)"},
      // Where the level cannot be read, the access list alone.
      {0, "D:P(A;;GA;;;S-1-5-21-1-2-3-1001)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ControlPipeSecurity("S-1-5-21-1-2-3-1001", c.rid), c.expected) << c.rid;
  }
}

}  // namespace
