#include "platform/schanaccel/CoprocessorStatus.h"

#include "platform/kiro/Reflect.h"

namespace SchanAccel {

void CoprocessorStatus::mirror(const CoprocessorStatus* source, const Kiro::String& name) {
  const Coprocessor original = source ? source->coprocessor(name) : Coprocessor();
  if (original.valid()) {
    coprocessorIs(name, original);
  } else {
    coprocessorDel(name);
  }
}

Kiro::Ptr<CoprocessorStatus> coprocessorStatusFactory() { return Kiro::make<CoprocessorStatus>(); }

KIRO_TYPE(Coprocessor) { KIRO_REFLECT(valid); }
KIRO_TYPE(CoprocessorStatus) {
  type.factory(coprocessorStatusFactory);
  KIRO_REFLECT(coprocessor);
}

}  // namespace SchanAccel
