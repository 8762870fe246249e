// What the traffic manager does with a packet: where it sends it, and which copies it makes.
#pragma once

#include "platform/chip/FapRevision.h"
#include "platform/kiro/Number.h"

namespace Hardware::Zodo {

KIRO_ENUM(TmActionType, tmActionForward_, tmActionSnoop_, tmActionMirror_, tmActionSample_);

// One of the profiles by which a packet is snooped, mirrored or sampled.
class SnifProfile : public Kiro::Number<SnifProfile, U8> {
 public:
  using Number::Number;
};

KIRO_ENUM(DestinationKind, destinationKindUnknown_, destinationKindQueue_);

class DestinationId : public Kiro::Value<DestinationId> {
 public:
  KIRO_VALUE(DestinationId, (U32, id), (U8, forwardStrength), (U8, snoopStrength), (DestinationKind, kind));

  // As a destination field holds it. Every family holds a queue as its number; anything else throws the
  // range exception.
  U32 encodedDestId(FapType family) const;
};

}  // namespace Hardware::Zodo
