// The chips' interrupt counts, as their producers publish them, and what an agent keeps about them.
#pragma once

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Entity.h"
#include "platform/kiro/Number.h"

namespace Zodo::Interrupts {

class ZodoInterruptId : public Kiro::NullableNumber<ZodoInterruptId, U32, 9999> {
 public:
  using Number::Number;
};

// One interrupt of one chip. The default one is none.
class ZodoInterruptData : public Kiro::Value<ZodoInterruptData> {
 public:
  KIRO_VALUE(ZodoInterruptData, (Kiro::String, chipName), (ZodoInterruptId, intrId));
};

// How often each interrupt of one switch chip or fabric element has fired. It is named after the chip.
class ZodoInterrupt : public Kiro::Entity {
 public:
  using Entity::Entity;

  KIRO_COUNTERS(ZodoInterruptId, U32, interruptCount);
};

// The chips of the whole system. When clearInterrupts turns true, what waits to be reported is forgotten.
class ZodoInterruptStatus : public Kiro::PtrInterface {
 public:
  KIRO_COLLECTION(Kiro::String, Kiro::Ptr<ZodoInterrupt>, zodoInterrupt);
  KIRO_ATTRIBUTE(bool, clearInterrupts);
};

// The same for the chips of one slice.
class SliceInterrupt : public Kiro::PtrInterface {
 public:
  KIRO_OBJECTS(Kiro::Name, Kiro::Ptr<ZodoInterrupt>, chipInterrupt, name);
  KIRO_ATTRIBUTE(bool, clearInterrupts);
};

// The interrupts that one agent has registered for, and when it was last told of each.
class AgentInterruptData : public Kiro::PtrInterface {
 public:
  KIRO_COLLECTION(ZodoInterruptId, bool, interrupt);
  KIRO_COLLECTION(ZodoInterruptData, Kiro::Seconds, interruptLastReportedTime);
};

// An interrupt is asserted while its entry is true.
class ZodoInterruptDataCollection : public Kiro::Entity {
 public:
  using Entity::Entity;

  KIRO_COLLECTION(ZodoInterruptData, bool, zodoInterruptData);
};

}  // namespace Zodo::Interrupts
