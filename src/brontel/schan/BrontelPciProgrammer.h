// Reads and writes the 32-bit registers of one chip through its PCI window.
//
//   programmer->readReg32("version", &descriptor);
//
// A bus error during an access throws PciSigbusException, and the earlier SIGBUS action is back in
// force however the access ends. While the hardware is not ready, reads give zeros and writes are
// skipped. Only one access may be under way in the whole process.
#pragma once

#include "platform/asicutils/BcmAsicBase.h"
#include "platform/chip/FapRevision.h"
#include "platform/fru/PciHamImpl.h"
#include "platform/kiro/Assert.h"
#include "platform/kiro/Entity.h"

namespace Hardware::Zodo {

class PciSigbusException : public std::exception {
 public:
  const char* what() const noexcept override { return "Caught SIGBUS"; }
};

class PciProgrammer : public Kiro::Entity {
 public:
  PciProgrammer(Kiro::Name name, const FapRevision& fapRevision,
                const Kiro::Ptr<Fru::PciHamImpl>& pciHamImpl);

  KIRO_READ_ONLY(FapRevision, fapRevision);
  KIRO_READ_ONLY(Kiro::Ptr<Fru::PciHamImpl>, pciHamImpl);
  KIRO_ATTRIBUTE(ChipType, chipType);
  bool hardwareReady() const;

  // The name serves only the traces.
  void readReg32(const Kiro::String& regName, AsicUtils::BcmAsicBase* reg);
  void writeReg32(const Kiro::String& regName, const AsicUtils::BcmAsicBase& reg);

  // No descriptor is this narrow, so each of these stops the process.
  void readReg8(const Kiro::String& regName, AsicUtils::BcmAsicBase* reg);
  void readReg16(const Kiro::String& regName, AsicUtils::BcmAsicBase* reg);
  void writeReg8(const Kiro::String& regName, const AsicUtils::BcmAsicBase& reg);
  void writeReg16(const Kiro::String& regName, const AsicUtils::BcmAsicBase& reg);

  void handleInitialized();

  // How the writes are called by name, where a descriptor can be given only by its address.
  template <auto write>
  void writeByPointer(const Kiro::String& regName, AsicUtils::BcmAsicBase* reg) {
    KIRO_ASSERT(reg);
    (this->*write)(regName, *reg);
  }

 private:
  struct Form;

  // Its 32-bit callers hold the programmer; the others stop at its width check.
  bool beginAccess(const Form& form, const Kiro::String& regName, const AsicUtils::BcmAsicBase* reg) const;
};

Kiro::Ptr<PciProgrammer> pciProgrammerFactory(Kiro::Name name, const FapRevision& fapRevision,
                                              const Kiro::Ptr<Fru::PciHamImpl>& pciHamImpl);

}  // namespace Hardware::Zodo
