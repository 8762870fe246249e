// A raw segment: named memory with no header, laid out as its users agree.
//
//   Mem::Shared segment(directory, name, false, Mem::Shared::SHARED_DEFAULT_FLAGS, true);
//   void* address = segment.attach(size, Mem::keepContents, "");
#pragma once

#include "platform/shmem/MappedFile.h"

namespace Mem {

// Segments are shared in one way, and attached in one way.
enum Mode : U32 { keepContents };

class Shared {
 public:
  enum Flags : U32 { SHARED_DEFAULT_FLAGS };

  // With `create`, attaching creates or grows the segment.
  Shared(Kiro::String directory, Kiro::String name, bool readOnly, Flags flags, bool create);

  // Null if it cannot be done; then a line on standard error says why, and ends with `purpose`.
  void* attach(U64 size, Mode mode, const Kiro::String& purpose);
  void detach() { file_.unmap(); }

 private:
  MappedFile file_;
  IfShort ifShort_;
};

}  // namespace Mem
