/*
 * Carries out 32-bit register accesses through the PCI window and turns a bus error into an
 * exception. Each access first passes beginAccess, which checks the descriptor and the hardware,
 * then works out its address, and only then runs the bare PCI call under catchingSigbus. The
 * signal action and the jump buffer are shared by all programmers in the process, so accesses must
 * not overlap or nest.
 */
#include "brontel/schan/BrontelPciProgrammer.h"

#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstdio>

#include "platform/kiro/OnExit.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

using AsicUtils::BcmAsicBase;

constinit Kiro::TraceHandle traceHandle("PciProgrammer");

bool actionPrepared = false;
struct sigaction ownAction;
struct sigaction earlierAction;
// Good only while the catchingSigbus that filled it is still running.
sigjmp_buf beforeAccess;

void pciSigbusHandler(int signal, siginfo_t* info, void*) {
  KIRO_TRACE(traceHandle, 1, "caught SIGBUS: ", signal, ", process pid: ", getpid(),
             ", sending pid: ", info->si_pid, ", uid: ", info->si_uid);
  // A plain return would run the faulting instruction again, so the handler jumps back, and
  // sigsetjmp appears to return 1.
  siglongjmp(beforeAccess, 1);
}

void pciSigbusHandlerInitialize() {
  // The action is filled in once for the process, by the first programmer made.
  if (std::exchange(actionPrepared, true)) return;
  KIRO_TRACE(traceHandle, 8, __func__);
  ownAction.sa_sigaction = pciSigbusHandler;
  ownAction.sa_flags = SA_SIGINFO;
  sigemptyset(&ownAction.sa_mask);
}

void changeAction(const char* function, const char* verb, const struct sigaction& action,
                  struct sigaction* replaced) {
  KIRO_TRACE(traceHandle, 8, function);
  if (sigaction(SIGBUS, &action, replaced) == 0) return;
  // Saved at once, since building the message or printing it may change errno.
  const int error = errno;
  std::perror(Kiro::concat(verb, " sigaction for SIGBUS").c_str());
  KIRO_TRACE(traceHandle, 1, function, ", SIGBUS handler ", verb, " error: ", std::strerror(error));
}

// Each install overwrites earlierAction. A second one before the uninstall would record ownAction
// there and lose the action that has to come back.
void pciSigbusHandlerInstall() { changeAction(__func__, "install", ownAction, &earlierAction); }
void pciSigbusHandlerUninstall() { changeAction(__func__, "uninstall", earlierAction, nullptr); }

// The jump skips destructors, so the access must own nothing.
template <class Access>
void catchingSigbus(const Access& access) {
  // Made before the jump point, so the earlier action returns after a normal end, after an
  // exception from the access, and after the throw below.
  const Kiro::OnExit uninstall(pciSigbusHandlerUninstall);
  // The buffer must be filled before the handler is installed. The 1 saves the signal mask: SIGBUS
  // is blocked while its handler runs, and the jump skips the return that would unblock it.
  if (sigsetjmp(beforeAccess, 1) != 0) throw PciSigbusException();
  pciSigbusHandlerInstall();
  access();
}

// The access type and block are asked for only because the call gives them; the PCI access uses
// the address alone.
U32 addressOf(const BcmAsicBase& reg) {
  U32 address = 0;
  U8 acctype = 0;
  U8 dstblk = 0;
  KIRO_ASSERT_AS(reg.getSchanAddress(address, acctype, dstblk, 0, 0, 0),
                 "reg.getSchanAddress( address, acctype, dstblk, 0, 0, 0 )");
  return address;
}

U32 valueOf(const BcmAsicBase& reg) {
  U32 value;
  // Copies four bytes, so the width check in beginAccess has to come first.
  std::memcpy(&value, reg.entryBytes().data(), sizeof value);
  return value;
}

}  // namespace

// One of the six operations.
struct PciProgrammer::Form {
  const char* name;
  U32 widthInBytes;
  // Text for a failed width check, given by the caller because reads hold a pointer and writes a
  // reference.
  const char* widthAssertion;
};

PciProgrammer::PciProgrammer(Kiro::Name name, const FapRevision& fapRevision,
                             const Kiro::Ptr<Fru::PciHamImpl>& pciHamImpl)
    : Entity(std::move(name)), fapRevision_(fapRevision), pciHamImpl_(pciHamImpl) {
  handleInitialized();
}

void PciProgrammer::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "PciProgrammer::", __func__, ", switch: ", name(),
             ", chipType: ", fapRevision_.chipType());
  KIRO_ASSERT(pciHamImpl());
  pciSigbusHandlerInitialize();
  chipTypeIs(fapRevision_.chipType());
  pciHamImpl_->terminateOnHardwareRemovalIs(false);
}

bool PciProgrammer::hardwareReady() const {
  // Asked afresh for each access, so a change in readiness takes effect at the next one.
  const bool ready = pciHamImpl_->ready();
  KIRO_TRACE(traceHandle, 8, "PciProgrammer::", __func__, ", switch: ", name(),
             ready ? ", ready" : ", not ready");
  return ready;
}

// False if the hardware is not ready.
bool PciProgrammer::beginAccess(const Form& form, const Kiro::String& regName, const BcmAsicBase* reg) const {
  const auto prefix = [&] {
    return Kiro::concat("PciProgrammer::", form.name, ", switch: ", name(), ", reg: ", regName);
  };
  KIRO_TRACE(traceHandle, 8, prefix());
  // The null check comes before the width is read. Readiness comes last, so a wrong descriptor
  // stops the process even while the hardware is not ready.
  KIRO_ASSERT(reg);
  KIRO_ASSERT_AS(reg->widthInBytes() == form.widthInBytes, form.widthAssertion);
  if (hardwareReady()) return true;
  KIRO_TRACE(traceHandle, 1, prefix(), ", hardware not ready");
  return false;
}

void PciProgrammer::readReg32(const Kiro::String& regName, BcmAsicBase* reg) {
  const Hold self(*this);
  if (!beginAccess({__func__, sizeof(U32), "reg->widthInBytes() == sizeof( U32 )"}, regName, reg)) {
    // Clears the buffer, so that the caller does not take what an earlier read left there for a
    // new value.
    std::fill_n(reg->buf(), reg->len(), 0);
    return;
  }
  // Address and destination are worked out ahead, leaving the guarded lambda with references only
  // and nothing for a jump to skip.
  const U32 address = addressOf(*reg);
  U8* const destination = reg->entryBytes().data();
  catchingSigbus([&] { pciHamImpl_->read32(address, destination); });
  KIRO_TRACE(traceHandle, 5, name(), ": read ", regName,
             Kiro::format("[0x%08x] = 0x%08x", address, valueOf(*reg)));
}

void PciProgrammer::writeReg32(const Kiro::String& regName, const BcmAsicBase& reg) {
  const Hold self(*this);
  if (!beginAccess({__func__, sizeof(U32), "reg.widthInBytes() == sizeof( U32 )"}, regName, &reg)) return;
  // Taken once, so the trace shows the very value that was handed to the write.
  const U32 value = valueOf(reg);
  const U32 address = addressOf(reg);
  catchingSigbus([&] { pciHamImpl_->write32(address, value); });
  KIRO_TRACE(traceHandle, 5, name(), ": write ", regName, Kiro::format("[0x%08x] = 0x%08x", address, value));
}

// These four hold nothing: no descriptor is one or two bytes wide, so each stops at the width check after the
// entry trace, having used nothing of the programmer.
void PciProgrammer::readReg8(const Kiro::String& regName, BcmAsicBase* reg) {
  beginAccess({__func__, sizeof(U8), "reg->widthInBytes() == sizeof( U8 )"}, regName, reg);
}

void PciProgrammer::readReg16(const Kiro::String& regName, BcmAsicBase* reg) {
  beginAccess({__func__, sizeof(U16), "reg->widthInBytes() == sizeof( U16 )"}, regName, reg);
}

void PciProgrammer::writeReg8(const Kiro::String& regName, const BcmAsicBase& reg) {
  beginAccess({__func__, sizeof(U8), "reg.widthInBytes() == sizeof( U8 )"}, regName, &reg);
}

void PciProgrammer::writeReg16(const Kiro::String& regName, const BcmAsicBase& reg) {
  beginAccess({__func__, sizeof(U16), "reg.widthInBytes() == sizeof( U16 )"}, regName, &reg);
}

Kiro::Ptr<PciProgrammer> pciProgrammerFactory(Kiro::Name name, const FapRevision& fapRevision,
                                              const Kiro::Ptr<Fru::PciHamImpl>& pciHamImpl) {
  return Kiro::make<PciProgrammer>(std::move(name), fapRevision, pciHamImpl);
}

KIRO_TYPE(PciProgrammer) {
  type.factory(pciProgrammerFactory);
  KIRO_REFLECT(fapRevision, pciHamImpl, chipType, hardwareReady, readReg32, readReg8, readReg16);
  // The writes go through writeByPointer, which stops at a null pointer before it is made into a
  // reference.
  type.operation("writeReg32", &Self::writeByPointer<&Self::writeReg32>);
  type.operation("writeReg8", &Self::writeByPointer<&Self::writeReg8>);
  type.operation("writeReg16", &Self::writeByPointer<&Self::writeReg16>);
  KIRO_REFLECT(handleInitialized);
}

}  // namespace Hardware::Zodo
