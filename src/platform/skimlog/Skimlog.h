// Ring-buffer traces: always on, and only the latest are kept.
//
//   Skimlog::put("fapmaskGet", ": adding Linecard: ", cardName);
//
// Messages go into the ring, or to a Kiro::Sink<Skimlog::Message>.
#pragma once

#include <vector>

#include "platform/kiro/String.h"

namespace Skimlog {

struct Message {
  Kiro::String text;
};

inline constexpr size_t capacity = 1024;

void put(Kiro::Pieces pieces);

template <class... Arguments>
void put(const Arguments&... arguments) {
  put(Kiro::Pieces{Kiro::Piece(arguments)...});
}

// What the ring holds, oldest first.
std::vector<Message> recent();

}  // namespace Skimlog
