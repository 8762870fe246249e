#include "platform/kiro/PtrInterface.h"

#include "platform/kiro/Assert.h"
#include "platform/kiro/Reactor.h"
#include "platform/kiro/Type.h"

namespace Kiro {

bool threadSafeReferences = false;

void PtrInterface::deleteNotifiees() { delete notifiees_; }

const Type* PtrInterface::fwkType() const { return Type::nearest(typeid(*this)); }

void PtrInterface::dispose() const { const_cast<PtrInterface*>(this)->zeroReferencesIs(true); }

void PtrInterface::zeroReferencesIs(bool zero) {
  if (!zero) return;
  // The clean-up may hand the object to code that takes a passing Ptr, which must not dispose of it again.
  references_ = 1;
  kiroDoZombieReactors(true);
  doCleanup();
  KIRO_CHECK(references_ == 1, "a pointer to ", typeName(typeid(*this)), " was kept during its clean-up");
  delete this;
}

}  // namespace Kiro
