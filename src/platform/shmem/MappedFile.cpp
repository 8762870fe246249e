#include "platform/shmem/MappedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/fendle/RootPath.h"
#include "platform/kiro/OnExit.h"

namespace Mem {
namespace {

constexpr mode_t notWorldWritable = 0664;

// 0 for a file that could not be opened.
U64 sizeOf(int descriptor) {
  struct stat status;
  return fstat(descriptor, &status) == 0 ? U64(status.st_size) : 0;
}

}  // namespace

MappedFile::~MappedFile() {
  unmap();
  if (claim_ >= 0) close(claim_);
}

// The descriptor is not kept: a system of many chips has more files than a process may hold open.
bool MappedFile::map(U64 bytes, IfShort ifShort) {
  if (bytes > largestMapping) return fail(EFBIG);
  bytes = std::max<U64>(bytes, 1);  // even an empty segment has an address

  const bool writable = access_ == Access::write;
  const int mode = writable ? O_RDWR : O_RDONLY;
  int descriptor = open(mode);
  const Kiro::OnExit closeIt([&descriptor] { descriptor < 0 || close(descriptor); });
  if (ifShort == IfShort::grow && sizeOf(descriptor) < bytes) {
    if (!reserve(bytes)) return fail(errno);
    if (descriptor < 0) descriptor = open(mode);
  }
  if (descriptor < 0) return fail(errno);
  if (sizeOf(descriptor) < bytes) return fail(ENODATA);

  void* address =
      mmap(nullptr, size_t(bytes), PROT_READ | (writable ? PROT_WRITE : 0), MAP_SHARED, descriptor, 0);
  if (address == MAP_FAILED) return fail(errno);
  unmap();
  address_ = address;
  bytes_ = size_t(bytes);
  return true;
}

void MappedFile::unmap() {
  if (address_) munmap(std::exchange(address_, nullptr), bytes_);
}

bool MappedFile::claim() {
  if (claim_ < 0) claim_ = open(O_RDONLY);
  return (claim_ >= 0 && flock(claim_, LOCK_EX | LOCK_NB) == 0) || fail(errno == EWOULDBLOCK ? EBUSY : errno);
}

int MappedFile::open(int flags) const {
  if (!Fendle::isPlainName(name_)) return errno = EINVAL, -1;
  if ((flags & O_CREAT) && !Fendle::makeDirectories(directory_)) return -1;
  // Opening a FIFO or a device could wait or act, so nothing waits, and only a plain file is kept.
  const int descriptor =
      ::open(path().c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, notWorldWritable);
  if (descriptor < 0) return -1;
  struct stat status;
  int code = 0;
  if (fstat(descriptor, &status) != 0) {
    code = errno;
  } else if (!S_ISREG(status.st_mode)) {
    code = S_ISDIR(status.st_mode) ? EISDIR : ENODEV;  // ENODEV: what mmap says of what it cannot map
  } else {
    return descriptor;
  }
  close(descriptor);
  return errno = code, -1;
}

// Unlike ftruncate this cannot shrink a file that another process grew meanwhile, and a full file
// system shows here rather than as a SIGBUS at some later store.
bool MappedFile::reserve(U64 bytes) const {
  const int descriptor = open(O_RDWR | O_CREAT);
  if (descriptor < 0) return false;
  const U64 size = sizeOf(descriptor);
  int code = 0;
  do {
    if (size < bytes) code = posix_fallocate(descriptor, off_t(size), off_t(bytes - size));
  } while (code == EINTR);
  close(descriptor);
  errno = code;
  return code == 0;
}

bool MappedFile::fail(int code) {
  error_ = Kiro::concat(path(), ": ", std::strerror(code));
  return false;
}

}  // namespace Mem
