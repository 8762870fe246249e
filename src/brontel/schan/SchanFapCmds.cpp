/*
 * Builds the messages that read or write a register or table entry on one chip, and decodes the
 * replies to reads. A command gives its message sizes in words through dwc_write and dwc_read,
 * puts the request into the caller's buffer in fillCmdIntoBuf and, if it is a read, takes the
 * reply in readRespFromBuf. The descriptor commands ask their descriptor for address, width and
 * data at each fill, while the raw write carries its own. Both kinds end in writeRequest, which
 * sets address and header.
 */
#include "brontel/schan/SchanFapCmds.h"

#include "brontel/schan/ChipAddressing.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

using AsicUtils::BcmAsicBase;
using SchanAccel::schan_xmsg_t;
using SchanAccel::SchanResponse;

constinit Kiro::TraceHandle traceHandle("SchanFapCmds");

// The raw write initialises this by position, so swapping accType and dstBlk here would still
// compile but send its requests to the wrong place.
struct Destination {
  bool isTable = false;
  U8 accType = 0;
  U8 dstBlk = 0;
  U32 address = 0;
};

// A read leaves all but the first two words as they are.
void writeRequest(const SchanAccel::SchanCmd& cmd, U8* buf, const Destination& to, bool write,
                  std::span<const U8> data = {}) {
  auto& request = *reinterpret_cast<schan_xmsg_t*>(buf);
  // Cleared before the copy, so that a payload shorter than the data area is not followed by bytes
  // from the buffer's earlier use. The copy itself has no limit: the writing callers compare the
  // width with schanDataBufLen beforehand.
  if (write) {
    request.clear();
    std::copy(data.begin(), data.end(), request.data);
  }
  request.address.set(to.address);
  const U8 opcode = write ? SchanAccel::writeOpcode(to.isTable) : SchanAccel::readOpcode(to.isTable);
  // The length passed on is in bytes, not words: 0 for a read, 5 for a raw write of five bytes.
  cmd.fillSchanHeader(&request.header, opcode, to.accType, to.dstBlk, U32(data.size()));
}

// Its callers hold the command, whose descriptor's own code runs here before both are used again.
void fillCmdIntoBufGeneric(const SchanFapCmd& cmd, const BcmAsicBase& descriptor, U8* buf, bool write) {
  const SchanInfo& info = cmd.schanInfo();
  Destination to{.isTable = descriptor.isTable()};
  // The asserted call also does the work: it fills in address, accType and dstBlk. Without it the
  // request would go out with all three at 0.
  KIRO_ASSERT_AS(descriptor.getSchanAddress(to.address, to.accType, to.dstBlk, U16(info.identifier()),
                                            info.tableEntry(), U16(info.arrayIndex())),
                 "cmd->asicUtilsObj()->getSchanAddress( tableRegAddr, accType, dstBlk, "
                 "cmd->schanInfo().identifier(), cmd->schanInfo().tableEntry(), "
                 "cmd->schanInfo().arrayIndex() )");
  // A read sends no data, so its width is checked only when the response is unpacked.
  if (!write) return writeRequest(cmd, buf, to, false);

  constexpr U32 schanDataBufLen = schan_xmsg_t::schanDataBufLen;
  const U32 dataLen = descriptor.widthInBytes();
  KIRO_CHECK(dataLen <= schanDataBufLen, __func__, " dataLen must be less than or equal to schanDataBufLen;",
             " dataLen: ", dataLen, " schanDataBufLen: ", schanDataBufLen);
  writeRequest(cmd, buf, to, true, descriptor.entryBytes());
}

}  // namespace

SchanFapCmd::SchanFapCmd(FapId fapId, const FapRevision& fapRev, const SchanInfo& schanInfo)
    : fapId_(fapId), fapRev_(fapRev), schanInfo_(schanInfo) {
  handleInitialized();
}

void SchanFapCmd::handleInitialized() { hverIs(schanHeaderVersion(fapRev_.chipType())); }

SchanAccel::Fapmask SchanFapCmd::fapmask() const { return fapmaskOfChip(fapId_); }

SchanFapReadCmd::SchanFapReadCmd(FapId fapId, const FapRevision& fapRev, const SchanInfo& schanInfo,
                                 std::shared_ptr<BcmAsicBase> asicUtilsObj)
    : SchanFapCmd(fapId, fapRev, schanInfo), asicUtilsObj_(std::move(asicUtilsObj)) {
  // Checked once here, since the size and fill methods use the descriptor without testing it.
  KIRO_ASSERT_AS(asicUtilsObj_, "asicUtilsObj()");
}

U32 SchanFapReadCmd::dwc_write() const { return schan_xmsg_t::wordsBeforeData; }

U32 SchanFapReadCmd::dwc_read() const { return SchanResponse::wordsBeforeData + asicUtilsObj_->width(); }

void SchanFapReadCmd::fillCmdIntoBuf(U8* buf) {
  const Hold self(*this);
  fillCmdIntoBufGeneric(*this, *asicUtilsObj_, buf, false);
  // A new request makes the previous response stale, so success stays false until readRespFromBuf
  // accepts the next one. This runs after descriptor code, hence the hold.
  successIs(false);
}

void SchanFapReadCmd::readRespFromBuf(U8* buf) {
  const Hold self(*this);
  const auto* response = reinterpret_cast<const SchanResponse*>(buf);
  // A null buffer is turned into a header with its error flag set and so takes the same path as a
  // failed response: success becomes false and the descriptor keeps its bytes.
  const auto header = response ? response->header.decode() : SchanAccel::SchanHeader{.error = true};
  const U8 ackOpcode = SchanAccel::readAckOpcode(asicUtilsObj_->isTable());
  if (header.error || header.opcode != ackOpcode) {
    KIRO_TRACE(traceHandle, 2, __func__, " error reading from schan response, buf: ", buf,
               ", err: ", header.error, ", opcode: ", Kiro::hex(header.opcode),
               ", ackOpcode: ", Kiro::hex(ackOpcode));
    return successIs(false);
  }

  constexpr U32 schanDataBufLen = SchanResponse::schanDataBufLen;
  const U32 dataLen = asicUtilsObj_->widthInBytes();
  KIRO_CHECK(dataLen <= schanDataBufLen, __func__, " dataLen must be less than or equal to schanDataBufLen; ",
             "dataLen: ", dataLen, " schanDataBufLen: ", schanDataBufLen);
  // The check above keeps the index inside response->data. success is set after the last byte, so
  // code that reacts to it finds the whole value in the descriptor.
  for (U32 byte = 0; byte < dataLen; ++byte) asicUtilsObj_->byteIs(U16(byte), response->data[byte]);
  successIs(true);
}

SchanFapWriteCmd::SchanFapWriteCmd(FapId fapId, const FapRevision& fapRev, const SchanInfo& schanInfo,
                                   std::shared_ptr<const BcmAsicBase> asicUtilsObj)
    : SchanFapCmd(fapId, fapRev, schanInfo), asicUtilsObj_(std::move(asicUtilsObj)) {
  KIRO_ASSERT_AS(asicUtilsObj_, "asicUtilsObj()");
}

U32 SchanFapWriteCmd::dwc_write() const { return schan_xmsg_t::wordsBeforeData + asicUtilsObj_->width(); }

void SchanFapWriteCmd::fillCmdIntoBuf(U8* buf) {
  const Hold self(*this);
  fillCmdIntoBufGeneric(*this, *asicUtilsObj_, buf, true);
}

// Unheld: the descriptor's code, which may let go of the command, is the last that it runs.
SchanAccel::SchanCmdMetadata SchanFapWriteCmd::metadata() const {
  // Fetched in a statement of its own because C++ does not fix the order in which arguments are
  // evaluated. dwc_write runs the descriptor's code, after which the command may be gone, so
  // dwc_read must come before it.
  const U32 dwcRead = dwc_read();
  return oneMessage(dwcRead, dwc_write());
}

SchanFapRawWriteCmd::SchanFapRawWriteCmd(FapId fapId, const FapRevision& fapRev, U32 widthInBytes,
                                         bool isTable, U8 accType, U8 dstBlk, U32 addr, const U8* inputBuf)
    : fapId_(fapId),
      fapRev_(fapRev),
      widthInBytes_(widthInBytes),
      isTable_(isTable),
      accType_(accType),
      dstBlk_(dstBlk),
      addr_(addr) {
  handleInitialized(inputBuf);
}

void SchanFapRawWriteCmd::handleInitialized(const U8* inputBuf) {
  // inputBuf must hold at least widthInBytes_ bytes; it is not needed after this call. A second
  // call trips the assertion on buf() unless doCleanup has released the copy in between.
  KIRO_ASSERT(inputBuf);
  KIRO_ASSERT(widthInBytes() != 0);
  hverIs(schanHeaderVersion(fapRev_.chipType()));
  KIRO_ASSERT(!buf());
  buf_ = std::make_unique_for_overwrite<U8[]>(widthInBytes_);
  std::copy_n(inputBuf, widthInBytes_, buf_.get());
}

// Rounds up to whole words: 5 bytes give (5 + 3) / 4 = 2 data words, and 8 bytes also give 2.
U32 SchanFapRawWriteCmd::dwc_write() const { return schan_xmsg_t::wordsBeforeData + (widthInBytes_ + 3) / 4; }

SchanAccel::Fapmask SchanFapRawWriteCmd::fapmask() const { return fapmaskOfChip(fapId_); }

void SchanFapRawWriteCmd::fillCmdIntoBuf(U8* buf) {
  constexpr U32 schanDataBufLen = schan_xmsg_t::schanDataBufLen;
  // The width is tested at each fill, not at construction, so a command that is too wide can be
  // made but fails here.
  KIRO_CHECK(widthInBytes() <= schanDataBufLen, __func__,
             " widthInBytes must be less than or equal to schanDataBufLen;", " widthInBytes: ", widthInBytes_,
             " schanDataBufLen: ", schanDataBufLen);
  // Null once doCleanup has run, so a command cannot be filled after its cleanup. The parameter
  // hides the accessor buf(), which is why the member is used.
  KIRO_ASSERT_AS(buf_, "buf()");
  writeRequest(*this, buf, {isTable_, accType_, dstBlk_, addr_}, true, {buf_.get(), widthInBytes_});
}

KIRO_TYPE(SchanInfo) {}
// The read and write commands below reflect only what they add to this type.
KIRO_TYPE(SchanFapCmd) {
  type.constructor<FapId, FapRevision, SchanInfo>();
  KIRO_REFLECT(fapId, fapRev, schanInfo, handleInitialized);
}
KIRO_TYPE(SchanFapReadCmd) {
  type.constructor<FapId, FapRevision, SchanInfo, std::shared_ptr<BcmAsicBase>>();
  KIRO_REFLECT(asicUtilsObj, success);
}
KIRO_TYPE(SchanFapWriteCmd) {
  type.constructor<FapId, FapRevision, SchanInfo, std::shared_ptr<const BcmAsicBase>>();
  KIRO_REFLECT(asicUtilsObj);
}
// Derives directly from SchanCmd, so it lists fapId and fapRev itself.
KIRO_TYPE(SchanFapRawWriteCmd) {
  type.constructor<FapId, FapRevision, U32, bool, U8, U8, U32, Kiro::BytePtr>();
  KIRO_REFLECT(fapId, fapRev, widthInBytes, isTable, accType, dstBlk, addr, buf, handleInitialized,
               doCleanup);
}

}  // namespace Hardware::Zodo
