/*
 * Registers the VLAN number types and turns a range error met while parsing into a parse error
 * with the same text.
 */
#include "platform/bridging/VlanId.h"

#include "platform/kiro/Reflect.h"

namespace Bridging {

VlanId::VlanId(Kiro::TextIterator& at, Kiro::TextIterator end) try : Number(at, end) {
} catch (const Kiro::RangeException& error) {
  throw Kiro::ParseException(error.what());
}

KIRO_TYPE(VlanId) {}
KIRO_TYPE(VlanIdOrNone) {}

}  // namespace Bridging
