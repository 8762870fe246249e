/*
 * Gives the descriptor queries that a class may leave out a body that stops the process, so
 * reaching one shows at once that the class lacks it. It also holds the two out-of-line parts of
 * buffer access, the checked byte write and the refusal of a short buffer.
 */
#include "platform/asicutils/AsicBase.h"

#include "platform/kiro/Assert.h"

namespace AsicUtils {

U64 AsicBase::stringField(const Kiro::String&, U16) const { KIRO_FAIL("false"); }
void AsicBase::stringFieldIs(const Kiro::String&, const U64&) { KIRO_FAIL("false"); }
U32 AsicBase::entries() const { KIRO_FAIL("false && \"entries invalid for this class\""); }
U32 AsicBase::maxIdentifier() const { KIRO_FAIL("false && \"maxIdentifier invalid for this class\""); }
S32 AsicBase::sdkDefinedId() const { KIRO_FAIL("false"); }
U32 AsicBase::tableVariantCount(U32, U8) const { KIRO_FAIL("false"); }
bool AsicBase::compareTo(const void*, U16) const { KIRO_FAIL("0"); }

// The bound is the whole buffer, not width(): with len_ 8 the last index is 7, even if the entry
// takes 4 bytes.
void AsicBase::byteIs(U16 index, U8 value) {
  KIRO_ASSERT(index < len_);
  buf_[index] = value;
}

// Rebuilds the failed condition with its number, so 12 bytes asked of a shorter buffer report
// "len_ >= 12" under the caller's function and place.
void AsicBase::refuseWidth(U32 bytes, const char* function, Kiro::SourcePlace place) {
  Kiro::assertionFailed(Kiro::concat("len_ >= ", bytes), function, place);
}

}  // namespace AsicUtils
