// Where shared memory lives: a root directory, with a directory in it for each named area.
//
//   const Kiro::String directory = Kiro::make<Fendle::RootPath>("ZodoQueueCounters", false)->directory();
//
// The root is /dev/shm/brontel unless the environment variable BRONTEL_SHMEM_ROOT names another.
#pragma once

#include "platform/kiro/Attributes.h"

namespace Fendle {

inline constexpr const char* rootVariable = "BRONTEL_SHMEM_ROOT";

Kiro::String rootDirectory();

// Whether a file or directory of this name would lie directly in the directory that it is made in.
bool isPlainName(std::string_view name);

// Creates whatever is missing of the path. On failure errno says why.
bool makeDirectories(const Kiro::String& path);

class RootPath : public Kiro::PtrInterface {
 public:
  // Throws a RangeException unless the area has a plain name. Without `create` the directory is left
  // to the first segment that is attached in it.
  RootPath(const Kiro::Name& area, bool create);

  KIRO_READ_ONLY(Kiro::String, directory);
};

}  // namespace Fendle
