// The commands and default results of the Jericho2 family's ESEM look-up.
#pragma once

#include "platform/kiro/Enum.h"

// Agents know fodoOulifEmAccessCmd and portDefaultEmAccesCmd by those spellings.
// clang-format off
KIRO_ENUM(Jericho2EsemCmds,
    fodoOulifEmAccessCmd = 1,
    vxlanEncapEmAccessCmd = 2,
    pwEncapEmAccessCmd = 2,
    sflowSnmpObjIdEmAccessCmd = 3,
    l3SubIntfFodoEmAccessCmd = 4,
    portDefaultEmAccesCmd = 8,
    esem2DefaultResultEmAccessCmd = 60);
// clang-format on

KIRO_ENUM(Jericho2EsemDefaultResults, sflowSnmpObjIdEmAccessResult = 3);
