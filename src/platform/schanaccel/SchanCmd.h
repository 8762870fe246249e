// The base of every S-channel command. The ring has a command fill its slots when its turn comes.
//
// A command of one message overrides dwc_write(), fapmask() and fillCmdIntoBuf(); a read adds
// dwc_read() and readRespFromBuf(). One of several overrides fillCmdletsIntoBuf() and metadata().
#pragma once

#include <algorithm>

#include "platform/kiro/Attributes.h"
#include "platform/schanaccel/SchanMessage.h"

namespace SchanAccel {

class HwTableBase;

class SchanCmdMetadata : public Kiro::Value<SchanCmdMetadata> {
 public:
  KIRO_VALUE(SchanCmdMetadata, (U32, bytesInRing), (U32, numCmdlets));
};

inline constexpr U32 ringOverheadWords = 7;
inline constexpr U32 maxRingWords = ringOverheadWords + 32 + 1;

// The ring words of one message: its response takes the place of its request, and the count is even.
inline U64 ringWords(U32 dwcRead, U32 dwcWrite) {
  const U64 words = U64(std::max(dwcRead, dwcWrite)) + ringOverheadWords;
  return words + words % 2;
}

// The same, for a message that must fit.
inline U32 dwc_total(U32 dwcRead, U32 dwcWrite) {
  const U64 words = ringWords(dwcRead, dwcWrite);
  KIRO_ASSERT_AS(words <= maxRingWords, "dwc_total <= (7 + 32 + 1)");
  return U32(words);
}

class SchanCmdBase : public Kiro::PtrInterface {
 public:
  // The header version of the chips that it addresses.
  KIRO_ATTRIBUTE(U32, hver);

  // The words that one message writes and reads back, its header included.
  virtual U32 dwc_write() const { return 0; }
  virtual U32 dwc_read() const { return SchanResponse::wordsBeforeData; }
  virtual Fapmask fapmask() const { return {}; }
  // Returns how many slots it filled.
  virtual U32 fillCmdletsIntoBuf(const SchanCmdBuf& buf);
  virtual void fillCmdIntoBuf(U8* buf);
  virtual void fillCmdIntoBuf_py(const U64& address);
  virtual void readRespFromBuf(U8* /*buf*/) {}
  virtual void readRespFromBuf_py(const U64& address);
  virtual SchanCmdMetadata metadata() const;

 protected:
  // What metadata() gives for one message of those sizes.
  static SchanCmdMetadata oneMessage(U32 dwcRead, U32 dwcWrite) {
    return {dwc_total(dwcRead, dwcWrite) * U32(sizeof(U32)), 1};
  }
};

class SchanCmd : public SchanCmdBase {
 public:
  using Ptr = Kiro::Ptr<SchanCmd>;

  SchanCmd();
  ~SchanCmd() override;

  // The table that the command belongs to, if its maker says so.
  const Kiro::Ptr<const HwTableBase>& table() const { return table_; }
  void tableIs(const Kiro::Ptr<const HwTableBase>& table);
  KIRO_NOTIFIES(table);

  void fillSchanHeader(schan_header_s* header, U8 opcode, U8 acctype, U8 dstblk, U32 dataLen) const {
    header->set(SchanHeader{opcode, acctype, dstblk, dataLen}.encode());
  }
  void fillCmdletHeader(schan_xmsg_user_* message, U8 opcode, U8 acctype, U8 dstblk, U32 dataLen) const {
    fillSchanHeader(&message->header, opcode, acctype, dstblk, dataLen);
  }

 private:
  Kiro::Ptr<const HwTableBase> table_;
};

}  // namespace SchanAccel
