// The accelerator's view of a hardware table. This base is an empty table that nobody audits.
#pragma once

#include "platform/lumbric/LumbricChunk.h"
#include "platform/schanaccel/SchanCmds.h"

namespace SchanAccel {

class HwTableBase : public Kiro::PtrInterface {
 public:
  explicit HwTableBase(Kiro::String name) : name_(std::move(name)) {}

  KIRO_READ_ONLY(Kiro::String, name);

  // In simulation a table may keep its image in a buffer of its own: size() zeros with a bus address.
  // Both are null until it is allocated.
  void allocateBuf();
  U8* buf() const { return bufChunk_ ? bufChunk_->data() : nullptr; }
  KIRO_READ_ONLY(Kiro::Ptr<Lumbric::LumbricChunk>, bufChunk);

  // In bytes.
  virtual U32 size() const { return 0; }
  virtual void processWriteCmd(const Kiro::Ptr<SchanCmd>& /*cmd*/) {}
  virtual void doSanityCheck() {}
  // A new batch that writes the whole table to those chips.
  virtual Kiro::Ptr<SchanCmds> download(Kiro::String name, const Fapmask& fapmask) const;
  // The reads that an audit of one chip needs, and then the writes that mend what they showed.
  virtual Kiro::Ptr<SchanCmdBatches> readCmdsForAudit(FapId fapId, Kiro::String name);
  virtual Kiro::Ptr<SchanCmds> doAudit(FapId fapId, Kiro::String name,
                                       const Kiro::Ptr<SchanCmdBatches>& reads);
};

}  // namespace SchanAccel
