// Value types. One list of attributes gives the constructor, x() and xIs(), equality, order, hash,
// text form, parser and reflection.
//
//   class TableIndex : public Kiro::Value<TableIndex> {
//    public:
//     KIRO_VALUE(TableIndex, (U32, outerIndex), (U32, innerIndex));
//   };
//
// An attribute may have a first value: (U32, addr, nullAddr()). A type with one attribute prints as
// that attribute, and one with none as the empty text. A type that admits only some values adds
// `void validate() const`, which throws; the constructor, the setters and the parser all call it.
#pragma once

#include <compare>

#include "platform/kiro/Hash.h"
#include "platform/kiro/Preprocessor.h"
#include "platform/kiro/TextForm.h"

namespace Kiro {

template <class Self>
class Value {
 public:
  constexpr U32 hash(U32 seed = 0) const {
    Self::eachField([&](const char*, auto field) { return seed = hashOf(self().*field, seed), true; });
    return seed;
  }

  // A type whose attributes compare faster together says how with a static sameAs(left, right).
  friend constexpr bool operator==(const Self& left, const Self& right) {
    if constexpr (requires { Self::sameAs(left, right); }) {
      return Self::sameAs(left, right);
    } else {
      return Self::eachField([&](const char*, auto field) { return left.*field == right.*field; });
    }
  }

  // By the attributes in their order.
  friend constexpr std::weak_ordering operator<=>(const Self& left, const Self& right) {
    std::weak_ordering order = std::weak_ordering::equivalent;
    Self::eachField([&](const char*, auto field) {
      if (left.*field == right.*field) return true;
      order = left.*field < right.*field ? std::weak_ordering::less : std::weak_ordering::greater;
      return false;
    });
    return order;
  }

  friend String valueToStrep(const Self& value) { return value.text(); }
  friend std::ostream& operator<<(std::ostream& out, const Self& value) {
    return Text::write(out, value.text());
  }
  friend Self sequenceToValue(TextIterator& at, TextIterator end, Self*) { return Self(at, end); }

  // A type with a text form of its own hides this, and writes its own constructor from text.
  String text() const {
    String text;
    U32 position = 0;
    Self::eachField([&](const char* name, auto field) {
      return text += before(position++, name) + textForm(self().*field), true;
    });
    return text + after();
  }

  // Calls visit(name, member pointer) for each attribute until it returns false.
  static constexpr bool eachField(auto&&) { return true; }
  constexpr void validate() const {}

 protected:
  void parseFields(TextIterator& at, TextIterator end) {
    parseFieldsWith(at, end, []<class Field>(TextIterator& next, TextIterator end, Field*) {
      return parse<Field>(next, end);
    });
  }

  // For a type that reads some attribute its own way: read(next, end, (Field*)nullptr) reads one.
  // A type hides parseFields with a parseFields of its own that calls this.
  template <class Read>
  void parseFieldsWith(TextIterator& at, TextIterator end, Read read) {
    TextIterator next = at;
    U32 position = 0;
    Self::eachField([&]<class Field, class Owner>(const char* name, Field Owner::*field) {
      try {
        Text::expect(next, end, before(position++, name));
        static_cast<Self&>(*this).*field = read(next, end, static_cast<Field*>(nullptr));
        if (position == fieldCount()) Text::expect(next, end, after());
      } catch (const ParseException& error) {
        Text::rethrowIn(typeid(Self), name, error);
      }
      return true;
    });
    self().validate();
    at = next;
  }

  // Changes nothing if validate() refuses the result.
  template <class Field>
  constexpr void fieldIs(Field Self::*field, Field value) {
    if constexpr (!std::is_same_v<decltype(&Self::validate), decltype(&Value::validate)>) {
      Self changed = self();
      changed.*field = value;
      changed.validate();
    }
    static_cast<Self&>(*this).*field = std::move(value);
  }

 private:
  constexpr const Self& self() const { return static_cast<const Self&>(*this); }

  static U32 fieldCount() {
    U32 count = 0;
    Self::eachField([&](const char*, auto) { return ++count, true; });
    return count;
  }
  static String before(U32 position, const char* name) {
    if (fieldCount() == 1) return {};
    return position == 0 ? concat("Value('", typeName(typeid(Self)), "', ** {'", name, "': ")
                         : concat(", '", name, "': ");
  }
  static const char* after() { return fieldCount() > 1 ? "})" : ""; }
};

}  // namespace Kiro

// The whole of a value type, from (Type, name[, first value]) items. It stands in a public section.
#define KIRO_VALUE(Self, ...)                                                         \
 private:                                                                             \
  KIRO_EACH(KIRO_APPLY, KIRO_VALUE_MEMBER, __VA_ARGS__)                               \
                                                                                      \
 public:                                                                              \
  Self() = default;                                                                   \
  explicit(0 KIRO_EACH(KIRO_APPLY, KIRO_VALUE_COUNT, __VA_ARGS__) == 1)               \
      Self(KIRO_LIST(KIRO_APPLY, KIRO_VALUE_PARAMETER, __VA_ARGS__))                  \
      : KIRO_LIST(KIRO_APPLY, KIRO_VALUE_INITIALIZER, __VA_ARGS__) {                  \
    this->validate();                                                                 \
  }                                                                                   \
  using KiroSelf = Self;                                                              \
  KIRO_EACH(KIRO_APPLY, KIRO_VALUE_ACCESSORS, __VA_ARGS__)                            \
  template <class Builder>                                                            \
  static void reflectAttributes(Builder& type) {                                      \
    KIRO_EACH(KIRO_APPLY, KIRO_VALUE_REFLECT, __VA_ARGS__)                            \
    type.template constructor<KIRO_LIST(KIRO_APPLY, KIRO_VALUE_TYPE, __VA_ARGS__)>(); \
  }                                                                                   \
  KIRO_FIELDS(Self, KIRO_LIST(KIRO_APPLY, KIRO_VALUE_NAME, __VA_ARGS__))

// Equality, order, hash, text form and parser alone, for a type that writes its own members (name_),
// constructors and accessors.
#define KIRO_FIELDS(Self, ...)                                                         \
  Self(Kiro::TextIterator& at, Kiro::TextIterator end) { this->parseFields(at, end); } \
  template <class Visit>                                                               \
  static constexpr bool eachField(Visit&& visit) {                                     \
    return true KIRO_EACH(KIRO_VALUE_VISIT, Self, __VA_ARGS__);                        \
  }                                                                                    \
  static_assert(true)

#define KIRO_VALUE_MEMBER(Type, name, ...) Type name##_{__VA_ARGS__};
#define KIRO_VALUE_COUNT(...) +1
#define KIRO_VALUE_PARAMETER(Type, name, ...) Type name
#define KIRO_VALUE_INITIALIZER(Type, name, ...) name##_(std::move(name))
#define KIRO_VALUE_TYPE(Type, name, ...) Type
#define KIRO_VALUE_NAME(Type, name, ...) name
#define KIRO_VALUE_VISIT(Self, name) &&visit(#name, &Self::name##_)
#define KIRO_VALUE_REFLECT(Type, name, ...) type.attribute(#name, &KiroSelf::name, &KiroSelf::name##Is);
#define KIRO_VALUE_ACCESSORS(Type, name, ...) \
  Type name() const { return name##_; }       \
  void name##Is(Type newValue) { this->fieldIs(&KiroSelf::name##_, std::move(newValue)); }
