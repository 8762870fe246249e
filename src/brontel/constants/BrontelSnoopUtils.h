// The two-bit codes by which a chip is told where to cut a snooped or a mirrored packet.
//
// QumranAx knows only "whole" and "cut", and so takes any size.
#pragma once

#include "platform/chip/FapRevision.h"
#include "platform/mirroring/TruncationSize.h"

// The size is 64, 128, 192, or 0 for the whole packet. Any other stops the process.
U8 snoopSizeHwValue(Hardware::Zodo::FapRevision fapRev, U32 snoopSize);

// A size other than 64, 128 and wholePacket() counts as 192. The Arad family stops the process.
U8 mirrorSizeHwValue(Hardware::Zodo::FapRevision fapRev, Mirroring::TruncationSize truncationSize);
