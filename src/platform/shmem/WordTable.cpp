#include "platform/shmem/WordTable.h"

#include <cerrno>
#include <cstring>

#include "platform/fendle/Exception.h"
#include "platform/kiro/Assert.h"
#include "platform/kiro/Hash.h"

namespace Mem {

bool WordTable::attach(const TablePlace& place, Access access, IfShort ifShort, Writers writers) {
  detach();
  const auto refuse = [this](const Kiro::String& reason) {
    Kiro::reportFailure("attach", {reason});
    detach();
    return false;
  };

  const bool writer = access == Access::write;
  file_.emplace(place.directory, place.name, access);
  if (!map(0, ifShort) || (writer && writers == Writers::one && !file_->claim()))
    return refuse(file_->error());

  format_ = U64(Kiro::hashOf(place.format)) << 1 | 1;  // never the 0 of a new file
  if (writer) header_->format.initialize(format_);
  if (header_->format.load() != 0 && !formatted())
    return refuse(Kiro::concat(path(), ": not a table of ", place.format));
  return true;
}

void WordTable::detach() {
  file_.reset();
  own_ = std::vector<Word>();
  format_ = 0;
  allocate(0);
}

void WordTable::resize(U32 size) {
  KIRO_ASSERT(writable());
  if (size > mapped_) {
    if (!file_) {
      // Summed in 64 bits, since the sum would wrap a 32-bit size_t. Bounded as a file is, so that a
      // 64-bit process refuses what a 32-bit one cannot hold, rather than take gigabytes.
      if ((U64(headerWords) + size) * sizeof(Word) > MappedFile::largestMapping)
        Fendle::debugAndThrowAssertException("resize", std::strerror(EFBIG));
      allocate(size);
    } else if (!map(size, IfShort::grow)) {
      Fendle::debugAndThrowAssertException("resize", file_->error());
    }
  }
  // The file has grown first, so a reader that sees the size can map that much.
  header_->size.store(size, std::memory_order_release);
}

bool WordTable::map(U64 size, IfShort ifShort) const {
  if (size > Kiro::maxU32() || !file_->map(sizeof(Header) + size * sizeof(Word), ifShort)) return false;
  header_ = static_cast<Header*>(file_->address());
  mapped_ = U32(size);
  return true;
}

void WordTable::allocate(U32 size) {
  own_.resize(headerWords + size);
  header_ = reinterpret_cast<Header*>(own_.data());
  mapped_ = size;
}

// Another process wrote the size, so it counts only if the file bears it out.
U64 WordTable::catchUp(U64 size) const { return formatted() && map(size, IfShort::fail) ? size : mapped_; }

}  // namespace Mem
