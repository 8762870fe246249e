// A simulated chip: registers and table entries in RAM, and a log of the messages that it saw.
//
//   EXPECT_THAT(chip.entry({.isTable = true, .accType = 0, .dstBlk = 30, .address = 0x1005}), ElementsAre(1,
//   0));
//
// It reads zeros where nothing was written. A request that no real chip would take (an unknown opcode,
// or word counts that disagree with its header) stops the process.
#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "platform/schanaccel/SchanAccelCmdRing.h"

namespace Sim {

using Words = std::vector<U32>;

// One register or table entry.
struct Location {
  bool isTable = false;
  U8 accType = 0;
  U8 dstBlk = 0;
  U32 address = 0;

  bool operator==(const Location&) const = default;
  bool operator<(const Location& other) const {
    return std::tie(isTable, accType, dstBlk, address) <
           std::tie(other.isTable, other.accType, other.dstBlk, other.address);
  }
};

struct Message {
  U8 opcode = 0;
  Location location;
  U32 hver = 0;
  Words data;  // of a write

  bool operator==(const Message&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Location& location);
std::ostream& operator<<(std::ostream& out, const Message& message);

class Chip : public SchanAccel::SchanTarget {
 public:
  using Entries = std::map<Location, Words>;

  // The words last written there; none if there were none.
  Words entry(const Location& location) const;
  const Entries& entries() const { return entries_; }
  // Oldest first.
  const std::vector<Message>& messages() const { return messages_; }
  std::vector<Message> takeMessages() { return std::exchange(messages_, {}); }

  // What happens to a chip behind its agent's back. None of it is logged.
  void entryIs(const Location& location, Words words) { entries_[location] = std::move(words); }
  void corrupt(const Location& location, U32 bit = 0);
  void wipe() { entries_.clear(); }

  void receive(const SchanAccel::SchanCmdletBuf& slot, SchanAccel::SchanResponse& response) override;

 private:
  Entries entries_;
  std::vector<Message> messages_;
};

}  // namespace Sim
