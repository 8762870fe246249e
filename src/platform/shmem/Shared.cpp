#include "platform/shmem/Shared.h"

#include "platform/kiro/Assert.h"

namespace Mem {

Shared::Shared(Kiro::String directory, Kiro::String name, bool readOnly, Flags, bool create)
    : file_(std::move(directory), std::move(name), readOnly ? Access::read : Access::write),
      ifShort_(create ? IfShort::grow : IfShort::fail) {}

void* Shared::attach(U64 size, Mode, const Kiro::String& purpose) {
  if (file_.map(size, ifShort_)) return file_.address();
  Kiro::reportFailure("attach", {file_.error(), " ", purpose});
  return nullptr;
}

}  // namespace Mem
