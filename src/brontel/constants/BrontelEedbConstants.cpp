/*
 * Answers the EEDB questions that depend on the chip, two by exact major revision and the bank
 * size by family.
 */
#include "brontel/constants/BrontelEedbConstants.h"

#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

bool EedbConstants::outrifInEedb(const FapRevision& fapRev) {
  // There is no fallback: a new major needs its own case before it can be asked about.
  switch (fapRev.fapRevMajor()) {
    case majorArad_:
    case majorAradPlus_:
    case majorJericho_:
    case majorJericho2_: return true;
    case majorJerichoPlus_:
    case majorQumranAx_: return false;
    default: KIRO_FAIL("false");
  }
}

U8 EedbConstants::eedbOutlifAccessPhaseBitPerBank(const FapRevision& fapRev) {
  switch (fapRev.fapRevMajor()) {
    case majorArad_:
    case majorAradPlus_:
    case majorJericho_: return 2;
    case majorJerichoPlus_:
    case majorQumranAx_: return 3;
    default: KIRO_FAIL("false");
  }
}

U32 EedbConstants::eedbBankSize(FapType fapType) {
  // Only Arad has banks of 2048 entries; every other family gets 4096, Jericho2 included.
  return U32(fapType == fapTypeArad_ ? aradEedbBankSize() : jerichoEedbBankSize());
}

KIRO_TYPE(EedbConstants) {}

}  // namespace Hardware::Zodo
