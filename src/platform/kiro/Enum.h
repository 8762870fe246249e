// Enumerations over U32. One list of literals, written as in any enum, gives the whole function set.
//
//   KIRO_ENUM(FapType, fapTypeUnknown_, fapTypeArad_ = 1, fapTypeJericho_);
//
//   FapTypeInstance(1), FapTypeInstance("fapTypeArad")   look a literal up, or throw a RangeException
//   stringValue(v), valueToStrep(v), out << v            its name, less a trailing underscore
//   sequenceToValue(at, end, (FapType*)nullptr)          parses a name or a number
//
// A variable can hold any number. One that several literals share prints as the first of them, and
// one that none has prints in decimal.
#pragma once

#include <span>

#include "platform/kiro/Preprocessor.h"
#include "platform/kiro/TextForm.h"

namespace Kiro {

struct EnumLiteral {
  std::string_view name;
  U32 value;
};

struct EnumRecord {
  const std::type_info& type;
  std::span<const EnumLiteral> literals;  // in the order declared

  U32 instance(U32 number) const;
  U32 instance(std::string_view name) const;
  String text(U32 number) const;
  U32 parse(TextIterator& at, TextIterator end) const;
};

// Makes `LiteralReader("a_ = 3") << Enum::a_ = 3` the literal {"a", 3}, with or without the "= 3".
class LiteralReader {
 public:
  explicit constexpr LiteralReader(std::string_view declaration)
      : literal_{declaration.substr(0, declaration.find_first_of(" =")), 0} {
    if (literal_.name.ends_with('_')) literal_.name.remove_suffix(1);
  }
  constexpr LiteralReader& operator<<(auto value) { return literal_.value = U32(value), *this; }
  constexpr LiteralReader& operator=(U32) { return *this; }
  constexpr operator EnumLiteral() const { return literal_; }

 private:
  EnumLiteral literal_;
};

}  // namespace Kiro

// At namespace scope; the CLASS forms are scoped, for literals that would collide.
#define KIRO_ENUM(Name, ...) KIRO_ENUM_AS(enum, inline, inline, Name, __VA_ARGS__)
#define KIRO_ENUM_CLASS(Name, ...) KIRO_ENUM_AS(enum class, inline, inline, Name, __VA_ARGS__)

// Inside a class, where NameInstance() is a static member.
#define KIRO_NESTED_ENUM(Name, ...) KIRO_ENUM_AS(enum, friend, static, Name, __VA_ARGS__)
#define KIRO_NESTED_ENUM_CLASS(Name, ...) KIRO_ENUM_AS(enum class, friend, static, Name, __VA_ARGS__)

#define KIRO_ENUM_AS(keyword, free, scoped, Name, ...)                                                     \
  keyword Name : U32{__VA_ARGS__};                                                                         \
  free Kiro::EnumRecord enumRecord(Name) {                                                                 \
    static constexpr Kiro::EnumLiteral literals[] = {KIRO_LIST(KIRO_ENUM_LITERAL, Name, __VA_ARGS__)};     \
    return {typeid(Name), literals};                                                                       \
  }                                                                                                        \
  scoped Name Name##Instance(U32 number) { return Name(enumRecord(Name()).instance(number)); }             \
  scoped Name Name##Instance(const Kiro::String& name) { return Name(enumRecord(Name()).instance(name)); } \
  free Kiro::String stringValue(Name value) { return enumRecord(value).text(U32(value)); }                 \
  free Kiro::String valueToStrep(Name value) { return stringValue(value); }                                \
  free std::ostream& operator<<(std::ostream& out, Name value) {                                           \
    return Kiro::Text::write(out, stringValue(value));                                                     \
  }                                                                                                        \
  free Name sequenceToValue(Kiro::TextIterator& at, Kiro::TextIterator end, Name*) {                       \
    return Name(enumRecord(Name()).parse(at, end));                                                        \
  }                                                                                                        \
  static_assert(true)
#define KIRO_ENUM_LITERAL(Name, declaration) (Kiro::LiteralReader(#declaration) << Name::declaration)
