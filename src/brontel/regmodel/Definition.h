// All that the database says of one descriptor class, and the operations that every class has.
//
//   U16 EgqDcm0::fieldWidth(U32 id) const { return definition.fieldWidth(__PRETTY_FUNCTION__, *this, id); }
//
// The generated members only forward here, each with its own signature for the traces and assertions.
#pragma once

#include "brontel/regmodel/Field.h"
#include "brontel/regmodel/Layout.h"

namespace Hardware::RegModel {

// Leads from a field's id or name to the class's own accessors, which trace and refuse in their own names.
struct FieldAccessors {
  const Field& field;
  void (*set)(AsicBase&, U64 value);  // null for a field wider than 64 bits
  U64 (*get)(const AsicBase&, U16 word);
};

template <auto setter, auto getter>
struct AccessorsOf;

template <class Class, class Parameter, class Value, void (Class::*setter)(Parameter),
          Value (Class::*getter)() const>
struct AccessorsOf<setter, getter> {
  static constexpr FieldAccessors bind(const Field& field) {
    if constexpr (std::is_integral_v<Value>) {
      return {field, [](AsicBase& view, U64 value) { (static_cast<Class&>(view).*setter)(Value(value)); },
              [](const AsicBase& view, U16) -> U64 { return (static_cast<const Class&>(view).*getter)(); }};
    } else {
      return {field, nullptr, [](const AsicBase& view, U16 word) {
                const Value value = (static_cast<const Class&>(view).*getter)();
                return U64(value.word[2 * word + 1]) << 32 | value.word[2 * word];
              }};
    }
  }
};

struct Definition {
  const char* name;
  const Origin& origin;
  U16 widestWidth;
  Addressing addressing;
  std::span<const Layout> layouts;
  std::span<const FieldAccessors> fields;  // in the order of their ids
  std::array<U8, AsicUtils::chipTypeLimit> firstLayouts = indexByChipType(layouts);
  std::array<const Layout*, AsicUtils::chipTypeLimit> plainLayouts = plainByChipType(layouts);

  // Null where the chip type or the variant lacks the register or memory. The queries stop there instead.
  const Layout* find(U32 chipType, U8 variant) const {
    if (chipType >= firstLayouts.size()) return nullptr;
    if (variant == 0) [[likely]]
      return plainLayout(chipType);
    for (const Layout& layout : layouts.subspan(firstLayouts[chipType])) {
      if (layout.scope.has(chipType, variant)) [[likely]]
        return &layout;
    }
    return nullptr;
  }

  // Inline, as every message that a cmdlet fills asks for them.
  U16 width(const char* signature, U32 chipType, U8 variant) const {
    return layout(signature, chipType, variant).width;
  }
  U32 entries(const char* signature, U32 chipType, U8 variant) const {
    return layout(signature, chipType, variant).entries;
  }
  U32 arrayElements(const char* signature, U32 chipType, U8 variant) const;
  U32 firstIndex(const char* signature, U32 chipType, U8 variant) const;
  U32 addrStride(const char* signature, U32 chipType, U8 variant) const;
  U32 maxIdentifier(const char* signature, U32 chipType, U8 variant) const;
  U32 tableVariantCount(const char* signature, U32 chipType, U8 variant) const;
  U16 fieldCount(const char* signature, U32 chipType, U8 variant) const;
  U16 instanceCount(const char* signature, U32 chipType, U8 variant) const;
  Raw4096 allFieldsMask(const char* signature, U32 chipType, U8 variant) const;
  S32 sdkDefinedId(const char* signature, U32 chipType, U8 variant) const;

  // Inline, so that each class keeps only its own kind of addressing. Variant 0 is looked up here; any other
  // look-up, and a miss, goes on in a call of its own, so that the usual one needs no registers saved.
  bool getSchanAddress(const char* signature, U32 chipType, U8 variant, U32& address, U8& acctype, U8& dstblk,
                       U16 identifier, U32 tableEntry, U16 arrayIndex) const {
    const Layout* plain = plainLayout(chipType);
    if (!plain || variant != 0) [[unlikely]]
      return findSchanAddress(address, acctype, dstblk, identifier, tableEntry, arrayIndex, signature,
                              chipType, variant);
    return answer(Call{origin, signature}, *plain, address, acctype, dstblk, identifier, tableEntry,
                  arrayIndex);
  }

  // What getSchanAddress() finds for variant 0 of a memory addressed by core, where the chip type has it and
  // every argument is in range; else false, with nothing traced, and getSchanAddress() says why. Inline, for
  // a caller outside the class's own file, which asks it of every message it fills.
  KIRO_INLINE bool plainCoreTarget(U32 chipType, U16 core, U32 tableEntry, U16 arrayIndex,
                                   Target& found) const {
    const Layout* plain = addressing == Addressing::core ? plainLayout(chipType) : nullptr;
    return plain && plain->coreTargetInRange(core, tableEntry, arrayIndex, found);
  }

  void setField64(const char* signature, AsicBase& view, U32 fieldId, U64 value) const;
  U64 stringField(const char* signature, const AsicBase& view, const Kiro::String& fieldName,
                  U16 index) const;
  void stringFieldIs(const char* signature, AsicBase& view, const Kiro::String& fieldName, U64 value) const;
  U16 fieldWidth(const char* signature, const AsicBase& view, U32 fieldId) const;
  U16 fieldOffset(const char* signature, const AsicBase& view, U32 fieldId) const;

  template <class Image>
  Image getAllFields(const char* signature, const AsicBase& view) const {
    Image image{};
    maskEntry(signature, view, reinterpret_cast<U32*>(&image));
    return image;
  }

 private:
  // The first layout of the chip type's variant 0, or null.
  const Layout* plainLayout(U32 chipType) const {
    return chipType < plainLayouts.size() ? plainLayouts[chipType] : nullptr;
  }

  // The first layout of each chip type's variant 0, which most look-ups want. A pointer, which costs the
  // usual look-up no arithmetic and no register beside it.
  static constexpr std::array<const Layout*, AsicUtils::chipTypeLimit> plainByChipType(
      std::span<const Layout> layouts) {
    std::array<const Layout*, AsicUtils::chipTypeLimit> plain = {};
    for (U32 chipType = 0; chipType < plain.size(); ++chipType) {
      for (const Layout& layout : layouts) {
        if (layout.scope.has(chipType, 0)) {
          plain[chipType] = &layout;
          break;
        }
      }
    }
    return plain;
  }
  static constexpr std::array<U8, AsicUtils::chipTypeLimit> indexByChipType(std::span<const Layout> layouts) {
    std::array<U8, AsicUtils::chipTypeLimit> first = {};
    for (U32 chipType = 0; chipType < first.size(); ++chipType) {
      U8& index = first[chipType];
      while (index < layouts.size() && !layouts[index].scope.hasChipType(chipType)) ++index;
    }
    return first;
  }

  // getSchanAddress() on a variant other than 0, or where the chip type lacks the register or memory: a call
  // of its own, whose arguments come in the instance form's order, so that calling it moves none of them.
  [[gnu::noinline]] bool findSchanAddress(U32& address, U8& acctype, U8& dstblk, U16 identifier,
                                          U32 tableEntry, U16 arrayIndex, const char* signature, U32 chipType,
                                          U8 variant) const;
  KIRO_INLINE bool answer(Call call, const Layout& found, U32& address, U8& acctype, U8& dstblk,
                          U16 identifier, U32 tableEntry, U16 arrayIndex) const {
    const Target target = found.target(call, addressing, identifier, tableEntry, arrayIndex);
    address = target.address;
    acctype = target.acctype;
    dstblk = target.dstblk;
    return true;
  }
  // As getSchanAddress(): variant 0 is looked up here, and any other in a call of its own.
  const Layout& layout(const char* signature, U32 chipType, U8 variant,
                       VariantOf holder = VariantOf::argument) const {
    const Layout* plain = plainLayout(chipType);
    if (!plain || variant != 0) [[unlikely]]
      return findLayout(signature, chipType, variant, holder);
    return *plain;
  }
  [[gnu::noinline]] const Layout& findLayout(const char* signature, U32 chipType, U8 variant,
                                             VariantOf holder) const;
  [[noreturn, gnu::cold]] void refuseLayout(const char* signature, U32 chipType, VariantOf holder) const;
  const FieldAccessors& byId(const char* signature, const AsicBase& view, U32 fieldId) const;
  const FieldAccessors& byName(Call call, const AsicBase& view, const Kiro::String& fieldName,
                               const char* miss) const;
  void maskEntry(const char* signature, const AsicBase& view, U32* image) const;
};

}  // namespace Hardware::RegModel
