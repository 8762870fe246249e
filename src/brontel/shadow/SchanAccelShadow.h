// The agent's side of the register shadow, which SchanAccelShadowSm.h sets up.
//
//   auto batch = ShadowConfig::batchConfigFactory(shadowConfig, shadowStatus);
//   batch->newWriteCmd(descriptor, fapId, core, tableIndex, 0);
//   BatchNotifiee::PtrConst outcome = batch->commit();
#pragma once

#include "brontel/shadow/BatchNotifiee.h"
#include "brontel/shadow/DownloadRequest.h"
#include "brontel/shadow/ShadowBatchConfig.h"
#include "brontel/shadow/ShadowConfig.h"
#include "brontel/shadow/ShadowStatus.h"
