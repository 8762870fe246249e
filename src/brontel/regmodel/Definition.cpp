#include "brontel/regmodel/Definition.h"

#include <algorithm>

#include "platform/asicutils/SdkVersion.h"

namespace Hardware::RegModel {
namespace {

void set(Call call, const FieldAccessors& accessors, AsicBase& view, U64 value) {
  if (!accessors.set) call.refuse("false");
  accessors.set(view, value);
}

}  // namespace

U32 Definition::arrayElements(const char* signature, U32 chipType, U8 variant) const {
  return layout(signature, chipType, variant).arrays;
}

U32 Definition::firstIndex(const char* signature, U32 chipType, U8 variant) const {
  layout(signature, chipType, variant);
  return 0;
}

U32 Definition::addrStride(const char* signature, U32 chipType, U8 variant) const {
  layout(signature, chipType, variant);
  return 1;
}

// It bounds nothing: callers learn the identifiers from instanceCount or the port tables.
U32 Definition::maxIdentifier(const char* signature, U32 chipType, U8 variant) const {
  layout(signature, chipType, variant);
  if (addressing != Addressing::unit) Call{origin, signature}.refuse("0");
  return 0;
}

U32 Definition::tableVariantCount(const char* signature, U32 chipType, U8 variant) const {
  layout(signature, chipType, variant);
  return Variants::of(layouts, chipType).count;
}

U16 Definition::fieldCount(const char* signature, U32 chipType, U8 variant) const {
  Call{origin, signature}.enter(chipType, variant);
  return layout(signature, chipType, variant).fieldCount;
}

U16 Definition::instanceCount(const char* signature, U32 chipType, U8 variant) const {
  Call{origin, signature}.enter(chipType, variant);
  return layout(signature, chipType, variant).instances;
}

Raw4096 Definition::allFieldsMask(const char* signature, U32 chipType, U8 variant) const {
  Raw4096 mask;
  std::copy_n(layout(signature, chipType, variant).mask, widestWidth, mask.word);
  return mask;
}

S32 Definition::sdkDefinedId(const char* signature, U32 chipType, U8 variant) const {
  const Layout& found = layout(signature, chipType, variant);
  const int version = AsicUtils::sdkVersion();
  const bool known = version >= 1 && version <= Layout::sdkVersions;
  const S32 id = found.sdkIds[(known ? version : Layout::sdkVersions) - 1];
  if (id == Layout::noSdkId) Call{origin, signature}.refuse("false");
  return id;
}

void Definition::setField64(const char* signature, AsicBase& view, U32 fieldId, U64 value) const {
  const Call call{origin, signature};
  const FieldAccessors& accessors = byId(signature, view, fieldId);
  call.enter(view);
  set(call, accessors, view, value);
}

U64 Definition::stringField(const char* signature, const AsicBase& view, const Kiro::String& fieldName,
                            U16 index) const {
  const Call call{origin, signature};
  const FieldAccessors& accessors = byName(call, view, fieldName, "fieldName not found.");
  const U32 words = accessors.field.words();
  if (words > 1 && index >= words) call.refuse("index < ", words);
  return accessors.get(view, index);
}

void Definition::stringFieldIs(const char* signature, AsicBase& view, const Kiro::String& fieldName,
                               U64 value) const {
  const Call call{origin, signature};
  set(call, byName(call, view, fieldName, "fieldName not found or is const."), view, value);
}

U16 Definition::fieldWidth(const char* signature, const AsicBase& view, U32 fieldId) const {
  return byId(signature, view, fieldId).field.width(signature, view);
}

U16 Definition::fieldOffset(const char* signature, const AsicBase& view, U32 fieldId) const {
  return byId(signature, view, fieldId).field.offset(signature, view);
}

bool Definition::findSchanAddress(U32& address, U8& acctype, U8& dstblk, U16 identifier, U32 tableEntry,
                                  U16 arrayIndex, const char* signature, U32 chipType, U8 variant) const {
  const Call call{origin, signature};
  const Layout* found = find(chipType, variant);
  if (!found) {
    call.traceMiss(chipType, variant);
    return false;
  }
  return answer(call, *found, address, acctype, dstblk, identifier, tableEntry, arrayIndex);
}

const Layout& Definition::findLayout(const char* signature, U32 chipType, U8 variant,
                                     VariantOf holder) const {
  const Layout* found = find(chipType, variant);
  if (!found) refuseLayout(signature, chipType, holder);
  return *found;
}

void Definition::refuseLayout(const char* signature, U32 chipType, VariantOf holder) const {
  Call{origin, signature}.refuseScope(Variants::of(layouts, chipType), holder);
}

// Whoever gets the field writes the entry trace, so only a refusal writes it here.
const FieldAccessors& Definition::byId(const char* signature, const AsicBase& view, U32 fieldId) const {
  const auto found =
      std::ranges::lower_bound(fields, fieldId, {}, [](const auto& each) { return each.field.id(); });
  if (found != fields.end() && found->field.id() == fieldId) return *found;
  const Call call{origin, signature};
  call.enter(view);
  call.refuse("false");
}

const FieldAccessors& Definition::byName(Call call, const AsicBase& view, const Kiro::String& fieldName,
                                         const char* miss) const {
  call.enterByName(view, fieldName);
  for (const FieldAccessors& accessors : fields) {
    if (fieldName == accessors.field.name()) return accessors;
  }
  call.refuseName(miss);
}

void Definition::maskEntry(const char* signature, const AsicBase& view, U32* image) const {
  const Call call{origin, signature};
  call.enter(view);
  const U32* mask = layout(signature, view.chipType(), view.variant(), VariantOf::object).mask;
  call.requireLength(view.len(), widestWidth * sizeof(U32));
  maskBuf(reinterpret_cast<const U32*>(view.buf()), widestWidth, image, widestWidth, mask, widestWidth);
}

}  // namespace Hardware::RegModel
