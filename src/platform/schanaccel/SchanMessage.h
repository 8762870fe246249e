// S-channel messages, and the slots in which a command hands them to the ring.
//
// Everything here is plain little-endian bytes, so it may be laid over any buffer.
#pragma once

#include <cstring>

#include "platform/chip/Fapmask.h"
#include "platform/kiro/Assert.h"

namespace SchanAccel {

// A value kept as its bytes.
template <class T>
class Unaligned {
 public:
  T get() const {
    T value;
    std::memcpy(static_cast<void*>(&value), bytes_, sizeof value);
    return value;
  }
  void set(const T& value) { std::memcpy(bytes_, &value, sizeof value); }

 private:
  U8 bytes_[sizeof(T)];
};

enum Opcode : U8 {
  opcodeReadMemory = 7,
  opcodeReadMemoryAck = 8,
  opcodeWriteMemory = 9,
  opcodeReadRegister = 11,
  opcodeReadRegisterAck = 12,
  opcodeWriteRegister = 13,
};

constexpr Opcode readOpcode(bool isTable) { return isTable ? opcodeReadMemory : opcodeReadRegister; }
constexpr Opcode readAckOpcode(bool isTable) { return isTable ? opcodeReadMemoryAck : opcodeReadRegisterAck; }
constexpr Opcode writeOpcode(bool isTable) { return isTable ? opcodeWriteMemory : opcodeWriteRegister; }

// What a header word says. Header versions 3 and 4 pack it alike:
//   bits 0-5 access type, 6 error, 8-15 data length in bytes, 16-23 block, 26-31 opcode.
struct SchanHeader {
  U8 opcode = 0;
  U8 accType = 0;
  U8 dstBlk = 0;
  U32 dataLen = 0;
  bool error = false;

  static SchanHeader decode(U32 word) {
    return {U8(word >> 26), U8(word & 0x3f), U8(word >> 16), word >> 8 & 0xff, (word >> 6 & 1) != 0};
  }
  U32 encode() const {
    KIRO_ASSERT(opcode <= 0x3f && accType <= 0x3f && dataLen <= 0xff);
    return U32(opcode) << 26 | U32(dstBlk) << 16 | dataLen << 8 | U32(error) << 6 | accType;
  }

  bool isRead() const { return opcode == opcodeReadMemory || opcode == opcodeReadRegister; }
  bool isWrite() const { return opcode == opcodeWriteMemory || opcode == opcodeWriteRegister; }
  bool isTable() const { return opcode == opcodeReadMemory || opcode == opcodeWriteMemory; }
};

struct schan_header_s : Unaligned<U32> {
  SchanHeader decode() const { return SchanHeader::decode(get()); }
};

// A request.
struct schan_xmsg_t {
  static constexpr U32 schanDataBufLen = 120;
  static constexpr U32 wordsBeforeData = 2;

  // In halves, which become a few vector stores. The whole would be a string instruction, slow to start.
  void clear() {
    constexpr size_t half = sizeof *this / 2;
    std::memset(this, 0, half);
    std::memset(reinterpret_cast<U8*>(this) + half, 0, half);
  }

  schan_header_s header;
  Unaligned<U32> address;
  U8 data[schanDataBufLen];
};
using schan_xmsg_user_ = schan_xmsg_t;

struct SchanResponse {
  static constexpr U32 schanDataBufLen = 124;
  static constexpr U32 wordsBeforeData = 1;

  schan_header_s header;
  U8 data[schanDataBufLen];
};

// One slot: a request, the chips that get it, and how many words go to each and come back.
struct SchanCmdletBuf {
  schan_xmsg_t message;
  Unaligned<Fapmask> fapmask;
  Unaligned<U32> hver;
  Unaligned<U32> dwcWrite;
  Unaligned<U32> dwcRead;
};

inline constexpr U32 MAX_CMD_BUFS_FOR_REPLICATION = 16;

// The slots of one command. A command gets the buffer as constant, and fills its slots all the same.
struct SchanCmdBuf {
  SchanCmdletBuf& operator[](U32 index) const { return slots[index]; }

  mutable SchanCmdletBuf slots[MAX_CMD_BUFS_FOR_REPLICATION];
};

static_assert(sizeof(schan_xmsg_t) == 128 && sizeof(SchanResponse) == 128);
static_assert(sizeof(SchanCmdletBuf) == 156 && alignof(SchanCmdletBuf) == 1);
static_assert(sizeof(SchanCmdBuf) == 2496);

// Scripts give a buffer by its address.
template <class T>
T* bufferAt(U64 address) {
  KIRO_ASSERT(address != 0 && address == std::uintptr_t(address));
  return reinterpret_cast<T*>(std::uintptr_t(address));
}

}  // namespace SchanAccel
