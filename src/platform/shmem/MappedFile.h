// A named file that processes share by mapping it: the one mechanism beneath every segment and table.
//
//   Mem::MappedFile file(directory, "counts", Mem::Access::write);
//   if (file.map(4096, Mem::IfShort::grow)) use(file.address());
//
// Whoever comes first creates the file, full of zeros. It only ever grows, so no process can take
// memory or counts from under another. A name that would leave the directory is never mapped, nor
// anything but a plain file, and nothing waits for a FIFO or a device.
#pragma once

#include "platform/kiro/String.h"

namespace Mem {

enum class Access { read, write };

// What to do about a file that is missing, or smaller than asked for.
enum class IfShort { fail, grow };

class MappedFile {
 public:
  // What a 32-bit process can share: a larger mapping is refused on every word size.
  static constexpr U64 largestMapping = 0x7fffffff;

  MappedFile(Kiro::String directory, Kiro::String name, Access access)
      : directory_(std::move(directory)), name_(std::move(name)), access_(access) {}
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  Kiro::String path() const { return Kiro::concat(directory_, '/', name_); }
  Access access() const { return access_; }
  // Null while nothing is mapped.
  void* address() const { return address_; }
  // Why the last call that failed did, with the path.
  const Kiro::String& error() const { return error_; }

  // Maps the file's first bytes in place of what was mapped, which stays if this fails.
  bool map(U64 bytes, IfShort ifShort);
  void unmap();

  // Fails while another has claimed the file. A claim ends with this object, or with its process.
  bool claim();

 private:
  int open(int flags) const;
  bool reserve(U64 bytes) const;
  bool fail(int code);

  Kiro::String directory_;
  Kiro::String name_;
  Access access_;
  Kiro::String error_;
  void* address_ = nullptr;
  size_t bytes_ = 0;
  int claim_ = -1;
};

}  // namespace Mem
