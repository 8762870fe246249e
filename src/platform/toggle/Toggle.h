// Feature switches. The library reads each one once, so set it before the first use.
#pragma once

#include "platform/kiro/String.h"

// A toggle is known by its name; `file` says which component declares it.
bool getToggleState(const Kiro::String& name, const Kiro::String& file, bool defaultState);
void toggleStateIs(const Kiro::String& name, bool state);
