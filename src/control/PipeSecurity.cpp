#include "control/PipeSecurity.h"

std::string ControlPipeSecurity(std::string_view userSid, std::uint32_t integrityRid) {
  std::string descriptor = "D:P(A;;GA;;;" + std::string(userSid) + ")";
  // The level as its SID (S-1-16-RID) names any level exactly, where the two-letter aliases
  // name only five.
  if (integrityRid != 0) descriptor += "S:(ML;;NWNR;;;S-1-16-" + std::to_string(integrityRid) + ")";
  return descriptor;
}
