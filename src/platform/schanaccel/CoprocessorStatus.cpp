#include "platform/schanaccel/CoprocessorStatus.h"

#include "platform/kiro/Reflect.h"

namespace SchanAccel {

Kiro::Ptr<CoprocessorStatus> coprocessorStatusFactory() { return Kiro::make<CoprocessorStatus>(); }

KIRO_TYPE(Coprocessor) { KIRO_REFLECT(valid); }
KIRO_TYPE(CoprocessorStatus) {
  type.factory(coprocessorStatusFactory);
  KIRO_REFLECT(coprocessor);
}

}  // namespace SchanAccel
