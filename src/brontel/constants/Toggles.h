// The library's feature switches, all on by default.
//
// Each is read at its first use and then keeps that value for the life of the process, so that all
// its readers agree. They are inline, so that a reader on a hot path pays a test rather than a call.
#pragma once

// The state of a toggle of the library's, from the toggle service. It never throws, so that a reader's
// first use leaves no path for an exception in the reader.
[[gnu::cold]] bool readLibraryToggle(const char* name, const char* file) noexcept;

#define BRONTEL_TOGGLE(Name, file)                              \
  inline bool toggle##Name##Enabled() {                         \
    static const bool enabled = readLibraryToggle(#Name, file); \
    return enabled;                                             \
  }                                                             \
  static_assert(true)

BRONTEL_TOGGLE(EgressMacAcl, "AclAgent.json");
BRONTEL_TOGGLE(JerichoGlem, "Zodo.json");
BRONTEL_TOGGLE(TarvoPerIntfCount, "Zodo.json");
BRONTEL_TOGGLE(VtepDecapCounter, "TrimoTcam.json");
BRONTEL_TOGGLE(ZodoAclCountersPlumo, "Brontel.json");
BRONTEL_TOGGLE(ZodoQosTrTcmCounters, "Brontel.json");
BRONTEL_TOGGLE(ZodoSviEgressCounters, "Zodo.json");
BRONTEL_TOGGLE(ZodoTamselCounters, "Brontel.json");
BRONTEL_TOGGLE(ZodoVtepEncapCounters, "Zodo.json");

#undef BRONTEL_TOGGLE
