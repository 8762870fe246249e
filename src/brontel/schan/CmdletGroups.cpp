/*
 * Holds the failing assertion that all fillGroups walks share.
 */
#include "brontel/schan/CmdletGroups.h"

namespace Hardware::Zodo::CmdletGroups {

void refuseSlotsFilled() { KIRO_FAIL("cmdletsFilled <= MAX_CMD_BUFS_FOR_REPLICATION"); }

}  // namespace Hardware::Zodo::CmdletGroups
