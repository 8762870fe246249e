// A chip's PCI memory window: 32-bit registers, zero until they are written.
//
// An access to hardware that has been removed raises a real SIGBUS.
#pragma once

#include "platform/kiro/Attributes.h"

namespace Fru {

class PciHamImpl : public Kiro::PtrInterface {
 public:
  KIRO_ATTRIBUTE(bool, ready, true);
  KIRO_ATTRIBUTE(bool, terminateOnHardwareRemoval, true);
  // Removing the hardware stops the process unless terminateOnHardwareRemoval is off.
  KIRO_READ_ONLY(bool, removed);
  void removedIs(bool removed);
  // The registers as the chip sees them.
  KIRO_COLLECTION(U32, U32, reg);

  // The destination may be unaligned.
  virtual void read32(U32 address, U8* destination) const;
  virtual void write32(U32 address, U32 value);
};

Kiro::Ptr<PciHamImpl> pciHamImplFactory();

}  // namespace Fru
