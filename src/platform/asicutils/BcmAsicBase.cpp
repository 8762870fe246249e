/*
 * Gives each query about a table spread over several memories a body that stops the process, so a
 * single-memory descriptor need not override any.
 */
#include "platform/asicutils/BcmAsicBase.h"

#include "platform/kiro/Assert.h"

namespace AsicUtils {

bool BcmAsicBase::hasMultipleMem() const { KIRO_FAIL("0"); }
U32 BcmAsicBase::groupId(U32) const { KIRO_FAIL("0"); }
U32 BcmAsicBase::numGroups() const { KIRO_FAIL("0"); }
bool BcmAsicBase::groupInfo(U32, U32&, U32&, U8&) const { KIRO_FAIL("0"); }
bool BcmAsicBase::memInfo(U32, U32, U32&, U32&, U32&, U32&, U32&) const { KIRO_FAIL("0"); }

}  // namespace AsicUtils
