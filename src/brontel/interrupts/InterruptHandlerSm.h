// The two ways in which an agent learns of the chip interrupts that it has registered for.
//
// A ZodoHandlerSm reports them in rotation, through a time stamp that the agent watches. A
// DeferredInterruptSm hands them to the agent's subclass in the order of their arrival. Both let at
// most one through in each quiet period.
#pragma once

#include "brontel/interrupts/DeferredInterruptSm.h"
#include "brontel/interrupts/ZodoHandlerSm.h"
