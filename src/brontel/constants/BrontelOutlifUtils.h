// Where each feature's share of the global outlif space begins.
//
//   globalOutlifIndex(status, FapId(0), outlifAppIdTunnel_)
#pragma once

#include "platform/chip/OutlifAppId.h"
#include "platform/chip/Status.h"

// The base on one chip or, for chip number 2046, on the whole system. The process stops for a feature
// that has no share there, and if the egress RACL labels leave the shares no room.
U32 globalOutlifIndex(const Hardware::Zodo::Status::PtrConst& zodoStatus, Hardware::Zodo::FapId fapId,
                      Hardware::Zodo::OutlifAppId appId);
