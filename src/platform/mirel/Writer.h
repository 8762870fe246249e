// The process's statistics on its shared tables: counts by name, which last as long as it does.
//
//   U64& writes = Mirel::writer().statistic("counterIs");
#pragma once

#include "platform/kiro/Collection.h"
#include "platform/kiro/String.h"

namespace Mirel {

class Writer {
 public:
  // Starts at 0. Everyone who asks for a name gets the same count.
  U64& statistic(const Kiro::Name& name) { return statistics_[name]; }

 private:
  Kiro::Collection<Kiro::Name, U64> statistics_;
};

Writer& writer();

}  // namespace Mirel
