/*
 * Keeps a chip's registers in the reg collection, so reads and writes need no device. Once removed
 * is set, read32() and write32() first touch a mapping with no memory behind it, and the kernel
 * raises the signal; reg() and regIs() make no such check.
 */
#include "platform/fru/PciHamImpl.h"

#include <sys/mman.h>
#include <unistd.h>

#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace Fru {
namespace {

// A page with nothing behind it, like the window of a device that has gone.
const volatile U32* deadPage() {
  const int emptyFile = memfd_create("removed PCI device", MFD_CLOEXEC);
  KIRO_ASSERT(emptyFile >= 0);
  // The file is empty, so the mapping succeeds but its page lies past the end of the file, and
  // loading from it raises SIGBUS.
  void* page = mmap(nullptr, sizeof(U32), PROT_READ, MAP_SHARED, emptyFile, 0);
  KIRO_ASSERT(page != MAP_FAILED);
  // A mapping outlives its descriptor.
  close(emptyFile);
  return static_cast<const volatile U32*>(page);
}

void busError() {
  // Mapped on the first use and then kept; volatile forces the load although its value goes
  // unused.
  static const volatile U32* const page = deadPage();
  [[maybe_unused]] const U32 never = *page;
}

}  // namespace

void PciHamImpl::removedIs(bool removed) {
  // Turn terminateOnHardwareRemoval off before passing true; passing false is accepted either way.
  KIRO_ASSERT(!(removed && terminateOnHardwareRemoval()));
  removed_ = removed;
}

void PciHamImpl::read32(U32 address, U8* destination) const {
  if (removed_) busError();
  const U32 value = reg(address);
  std::memcpy(destination, &value, sizeof value);
}

void PciHamImpl::write32(U32 address, U32 value) {
  if (removed_) busError();
  regIs(address, value);
}

Kiro::Ptr<PciHamImpl> pciHamImplFactory() { return Kiro::make<PciHamImpl>(); }

KIRO_TYPE(PciHamImpl) {
  type.factory(pciHamImplFactory);
  KIRO_REFLECT(ready, terminateOnHardwareRemoval, removed, reg, read32, write32);
}

}  // namespace Fru
