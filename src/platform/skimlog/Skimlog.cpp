/*
 * Keeps the latest messages in one ring for the process, unless a sink takes them first.
 */
#include "platform/skimlog/Skimlog.h"

#include <deque>

#include "platform/kiro/Immortal.h"
#include "platform/kiro/Sink.h"

namespace Skimlog {
namespace {

struct Ring : std::deque<Message> {};

}  // namespace

void put(Kiro::Pieces pieces) {
  Message message{Kiro::concat(pieces)};
  if (Kiro::Sink<Message>::divert(message)) return;
  Ring& ring = Kiro::immortal<Ring>();
  // At 1024 messages the oldest leaves before the new one enters, so the ring never exceeds its
  // capacity.
  if (ring.size() == capacity) ring.pop_front();
  ring.push_back(std::move(message));
}

std::vector<Message> recent() {
  const Ring& ring = Kiro::immortal<Ring>();
  return {ring.begin(), ring.end()};
}

}  // namespace Skimlog
