// Builds the same trap entry for two chip types, and shows its words and where the S-channel finds it.
#include <iostream>

#include "brontel/regmodel/FwdActProfileTable.h"

using namespace Hardware;

constexpr U32 ourTrap = 259;

// Returns the entry's address.
U32 show(const char* chip, ChipType chipType) {
  FwdActProfileTable::WithStorage trap(chipType);
  trap.fwdDestinationValidIs(1);
  trap.destinationValueIs(0x1234);
  trap.destinationOverwriteIs(1);
  if (trap.isSnoopCodeClearValid()) trap.snoopCodeClearIs(1);

  U32 address = 0;
  U8 acctype = 0, dstblk = 0;
  if (!trap.getSchanAddress(address, acctype, dstblk, 0, ourTrap, 0)) return 0;
  std::cout << Kiro::format("%s: trap %d is at 0x%x in block %d, access type %d\n ", chip, ourTrap, address,
                            dstblk, acctype);
  const Raw512 entry = trap.getAllFields();
  for (U32 word = 0; word < trap.width(); ++word) std::cout << Kiro::format(" %08x", entry.word[word]);
  std::cout << '\n';
  return entry.word[0] == 0x8048d2 ? address : 0;
}

int main() {
  const U32 older = show("Jericho2", chipTypeJericho2);
  const U32 newer = show("Qumran2a", chipTypeQumran2a);
  return older == 0x20e0000 + ourTrap && newer == 0x20f0000 + ourTrap ? 0 : 1;
}
