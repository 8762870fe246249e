/*
 * Composes an area's directory path under a root that is looked up in the environment at each
 * call, and creates the missing levels on request. The constructor rejects a bad area name before
 * anything touches the file system.
 */
#include "platform/fendle/RootPath.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/fendle/Exception.h"
#include "platform/kiro/Reflect.h"

namespace Fendle {

Kiro::String rootDirectory() {
  const char* setting = std::getenv(rootVariable);
  // A variable that is set but empty counts as unset.
  return setting && *setting ? setting : "/dev/shm/brontel";
}

bool isPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == name.npos &&
         name.find('\0') == name.npos;
}

bool makeDirectories(const Kiro::String& path) {
  constexpr mode_t notWorldWritable = 0775;
  size_t end = 0;
  do {
    // Searching from 1 skips the leading slash: "/dev/shm" makes "/dev", then the whole path when
    // the search gives npos.
    end = path.find('/', end + 1);
    if (mkdir(path.substr(0, end).c_str(), notWorldWritable) != 0 && errno != EEXIST) return false;
  } while (end != path.npos);
  return true;
}

RootPath::RootPath(const Kiro::Name& area, bool create)
    : directory_(Kiro::concat(rootDirectory(), '/', area)) {
  if (!isPlainName(area)) Kiro::throwRangeException(Kiro::concat("not the name of an area: ", area));
  if (create && !makeDirectories(directory_)) {
    debugAndThrowAssertException("makeDirectories", Kiro::concat(directory_, ": ", std::strerror(errno)));
  }
}

KIRO_TYPE(RootPath) {
  type.constructor<Kiro::Name, bool>();
  KIRO_REFLECT(directory);
}

}  // namespace Fendle
