/*
 * Keeps the switches that were set in one process-wide collection, which toggleStateIs() fills and
 * getToggleState() consults.
 */
#include "platform/toggle/Toggle.h"

#include "platform/kiro/Collection.h"
#include "platform/kiro/Immortal.h"

namespace {

struct Toggles : Kiro::Collection<Kiro::String, bool> {};

}  // namespace

bool getToggleState(const Kiro::String& name, const Kiro::String& /*file*/, bool defaultState) {
  const bool* state = Kiro::immortal<Toggles>().find(name);
  // The default is not stored, so two callers may pass different ones for a toggle that was never
  // set.
  return state ? *state : defaultState;
}

void toggleStateIs(const Kiro::String& name, bool state) { Kiro::immortal<Toggles>().set(name, state); }
