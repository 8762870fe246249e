// An array of words in a shared file, which a writer sizes and whose readers follow its size.
//
//   table.attach(place, Mem::Access::write, Mem::IfShort::grow);
//   table.resize(100);
//   table.words()[7].store(1);
//
// While it is not attached the table lies in the process's own memory, and starts empty.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/shmem/MappedFile.h"
#include "platform/shmem/Word.h"

namespace Mem {

struct TablePlace {
  Kiro::String directory;
  Kiro::String name;
  Kiro::String format;  // a file that was first written in another one is refused
};

class WordTable {
 public:
  enum class Writers { any, one };

  WordTable() { detach(); }

  // Takes the file's contents in place of its own. On failure it says why on standard error, and is
  // left detached.
  bool attach(const TablePlace& place, Access access, IfShort ifShort, Writers writers = Writers::any);
  void detach();

  bool attached() const { return file_.has_value(); }
  bool writable() const { return !file_ || file_->access() == Access::write; }
  Kiro::String path() const { return file_ ? file_->path() : Kiro::String(); }
  // Whether a writer has attached the file, and nothing has overwritten its header since.
  bool formatted() const { return header_->format.load() == format_; }

  // Good until the next call of this or of resize(), either of which may move the mapping.
  std::span<Word> words() const {
    U64 size = header_->size.load(std::memory_order_acquire);
    if (size > mapped_) [[unlikely]]
      size = catchUp(size);
    return {reinterpret_cast<Word*>(header_ + 1), size_t(size)};
  }

  // No word loses its value, not even one that a smaller size hides for a time. Throws a
  // Fendle::Exception if there is no room.
  void resize(U32 size);

  // One word beside the array, for the table's user.
  Word& flags() const { return header_->flags; }

 private:
  struct Header {
    Word format;
    Word size;
    Word flags;
    Word unused[5];  // so that the array starts on a cache line
  };
  static constexpr size_t headerWords = sizeof(Header) / sizeof(Word);

  bool map(U64 size, IfShort ifShort) const;
  void allocate(U32 size);
  U64 catchUp(U64 size) const;

  mutable Header* header_ = nullptr;
  mutable U32 mapped_ = 0;
  mutable std::optional<MappedFile> file_;
  std::vector<Word> own_;
  U64 format_ = 0;
};

}  // namespace Mem
