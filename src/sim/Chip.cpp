/*
 * Plays the chip's end of a request slot. receive() decodes the header, checks the word counts and
 * logs the message, then either stores a write's data or fills in a read's response. The stored
 * words live in entries_, which entry() copies from and corrupt() changes in place.
 */
#include "sim/Chip.h"

namespace Sim {

using SchanAccel::schan_xmsg_t;
using SchanAccel::SchanHeader;
using SchanAccel::SchanResponse;

std::ostream& operator<<(std::ostream& out, const Location& location) {
  return Kiro::Text::write(
      out, Kiro::concat(location.isTable ? "entry " : "register ", Kiro::hex(location.address), " of block ",
                        location.dstBlk, ", access type ", location.accType));
}

std::ostream& operator<<(std::ostream& out, const Message& message) {
  Kiro::String text = Kiro::concat(", opcode ", message.opcode, ", header version ", message.hver, ':');
  for (const U32 word : message.data) text += Kiro::concat(' ', Kiro::hex(word));
  return Kiro::Text::write(out << message.location, text);
}

Words Chip::entry(const Location& location) const {
  // Looked up without operator[], so that reading a place never adds an entry to entries().
  const auto found = entries_.find(location);
  return found == entries_.end() ? Words() : found->second;
}

void Chip::corrupt(const Location& location, U32 bit) {
  Words& words = entries_[location];
  words.resize(std::max<size_t>(words.size(), bit / 32 + 1));
  // Bit 37 is bit 5 of word 1, so the entry must have at least two words by now. The same call
  // again flips the bit back.
  words[bit / 32] ^= U32(1) << bit % 32;
}

void Chip::receive(const SchanAccel::SchanCmdletBuf& slot, SchanResponse& response) {
  const SchanHeader header = slot.message.header.decode();
  const Location location{header.isTable(), header.accType, header.dstBlk, slot.message.address.get()};
  // Rounded up to whole words: 6 bytes take 2 words, and dwcWrite must count both.
  const U32 dataWords = (header.dataLen + 3) / 4;
  KIRO_ASSERT(header.isRead() || header.isWrite());
  KIRO_ASSERT(header.dataLen <= schan_xmsg_t::schanDataBufLen);
  KIRO_ASSERT(slot.dwcWrite.get() == schan_xmsg_t::wordsBeforeData + dataWords);

  Words data(dataWords);
  // The words start at zero and only dataLen bytes are copied, so the rest of a partly filled last
  // word stays 0.
  std::copy_n(slot.message.data, header.dataLen, reinterpret_cast<U8*>(data.data()));
  // The log takes a copy, because a write moves the data into entries_ next.
  messages_.push_back({header.opcode, location, slot.hver.get(), data});
  if (header.isWrite()) return entryIs(location, std::move(data));

  // Unsigned, so a dwcRead below the fixed words wraps to a huge number, which the next assertion
  // refuses.
  const U32 wordsWanted = slot.dwcRead.get() - SchanResponse::wordsBeforeData;
  KIRO_ASSERT(wordsWanted <= SchanResponse::schanDataBufLen / 4);
  Words words = entry(location);
  // Cut or filled with zeros to the length asked for: an entry holding just 1, read as three
  // words, gives 1, 0, 0.
  words.resize(wordsWanted);
  const U32 length = wordsWanted * 4;
  std::copy_n(reinterpret_cast<const U8*>(words.data()), length, response.data);
  response.header.set(
      SchanHeader{SchanAccel::readAckOpcode(location.isTable), header.accType, header.dstBlk, length}
          .encode());
}

}  // namespace Sim
