/*
 * Asks the toggle service for a switch, defaulting to on.
 */
#include "brontel/constants/Toggles.h"

#include "platform/toggle/Toggle.h"

bool readLibraryToggle(const char* name, const char* file) noexcept {
  return getToggleState(name, file, true);
}
