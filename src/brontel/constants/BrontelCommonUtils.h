// Two conversions that several areas share.
#pragma once

#include "platform/chip/FapRevision.h"

// An environment variable as a decimal number: 0 if it is unset or no number, and at most 2^31 - 1.
// A negative one stops the process.
U32 getEnvVar(const char* name);

// The family of the chip types 1 to 13. Any other stops the process.
Hardware::Zodo::FapType chipTypeToFapType(Hardware::ChipType chipType);
