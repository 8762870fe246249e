#include "brontel/constants/BrontelSnoopUtils.h"

#include "platform/kiro/Assert.h"

using namespace Hardware::Zodo;

namespace {

enum SizeCode : U8 { cutAt64, cutAt128, cutAt192, whole };
enum QumranAxSizeCode : U8 { qumranAxWhole, qumranAxCut };

}  // namespace

U8 snoopSizeHwValue(FapRevision fapRev, U32 snoopSize) {
  if (fapRev.fapRevMajor() == majorQumranAx_) return snoopSize == 0 ? qumranAxWhole : qumranAxCut;
  switch (snoopSize) {
    case 0: return whole;
    case 64: return cutAt64;
    case 128: return cutAt128;
    case 192: return cutAt192;
    default: KIRO_FAIL("false && \"Unsupported snoop size\"");
  }
}

U8 mirrorSizeHwValue(FapRevision fapRev, Mirroring::TruncationSize truncationSize) {
  constexpr U16 wholePacket = Mirroring::TruncationSize::wholePacket();
  const U16 size = truncationSize.value();
  if (fapRev.fapRevMajor() == majorQumranAx_) return size == wholePacket ? qumranAxWhole : qumranAxCut;
  if (fapRev.fapType() == fapTypeArad_) KIRO_FAIL("false && \"Unsupported chip type\"");
  switch (size) {
    case wholePacket: return whole;
    case 64: return cutAt64;
    case 128: return cutAt128;
    default: return cutAt192;
  }
}
