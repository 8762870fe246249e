// The port map: which interfaces live on which chip, kept in step with the system's status.
//
//   auto current = fapPortDataFactory("current"), removed = fapPortDataFactory("removed");
//   auto sm = zodoPortMapSmFactory(status, current, removed, Kiro::make<MyHelper>(current, removed));
//   current->intfToPortMap(Bruvik::IntfId("Ethernet1"));
//
// MyHelper derives from ZodoPortMapHelper, and is told what each new version changed.
#pragma once

#include "brontel/monitors/portmap/ZodoPortMapCopSm.h"
#include "brontel/monitors/portmap/ZodoPortMapSm.h"
