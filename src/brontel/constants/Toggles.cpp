#include "brontel/constants/Toggles.h"

#include "platform/toggle/Toggle.h"

#define DEFINE_TOGGLE(Name, file)                                  \
  bool toggle##Name##Enabled() {                                   \
    static const bool enabled = getToggleState(#Name, file, true); \
    return enabled;                                                \
  }                                                                \
  static_assert(true)

DEFINE_TOGGLE(EgressMacAcl, "AclAgent.json");
DEFINE_TOGGLE(JerichoGlem, "Zodo.json");
DEFINE_TOGGLE(TarvoPerIntfCount, "Zodo.json");
DEFINE_TOGGLE(VtepDecapCounter, "TrimoTcam.json");
DEFINE_TOGGLE(ZodoAclCountersPlumo, "Brontel.json");
DEFINE_TOGGLE(ZodoQosTrTcmCounters, "Brontel.json");
DEFINE_TOGGLE(ZodoSviEgressCounters, "Zodo.json");
DEFINE_TOGGLE(ZodoTamselCounters, "Brontel.json");
DEFINE_TOGGLE(ZodoVtepEncapCounters, "Zodo.json");
