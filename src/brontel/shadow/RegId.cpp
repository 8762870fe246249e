#include "brontel/shadow/RegId.h"

#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::SchanAccelShadow {

RegId regIdFromAsicUtils(const AsicUtilsObj_shared_ptr_const& asicUtilsObj, FapId fapId, U32 identifier,
                         U32 tableIndex, U32 arrayIndex) {
  KIRO_ASSERT(asicUtilsObj);
  U32 addr = 0;
  U8 accType = 0, dstBlk = 0;
  const bool found =
      asicUtilsObj->getSchanAddress(addr, accType, dstBlk, U16(identifier), tableIndex, U16(arrayIndex));
  KIRO_ASSERT_AS(
      found,
      "asicUtilsObj->getSchanAddress( tableRegAddr, accType, dstBlk, identifier, tableIndex, arrayIndex )");
  return {fapId, accType, dstBlk, addr, asicUtilsObj->isTable()};
}

KIRO_TYPE(RegId) {}

}  // namespace Hardware::Zodo::SchanAccelShadow
