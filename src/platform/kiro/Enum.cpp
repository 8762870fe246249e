#include "platform/kiro/Enum.h"

#include <algorithm>
#include <cctype>

namespace Kiro {
namespace {

template <class Field>
const EnumLiteral* find(const EnumRecord& record, Field EnumLiteral::*field, Field wanted) {
  const auto found = std::find_if(record.literals.begin(), record.literals.end(),
                                  [&](const EnumLiteral& literal) { return literal.*field == wanted; });
  return found == record.literals.end() ? nullptr : &*found;
}

template <class Error, class Field>
U32 require(const EnumRecord& record, Field EnumLiteral::*field, Field wanted) {
  const EnumLiteral* literal = find(record, field, wanted);
  if (!literal) throw Error(concat(typeName(record.type), " has no literal ", wanted));
  return literal->value;
}

}  // namespace

U32 EnumRecord::instance(U32 number) const {
  return require<RangeException>(*this, &EnumLiteral::value, number);
}

U32 EnumRecord::instance(std::string_view name) const {
  return require<RangeException>(*this, &EnumLiteral::name, name);
}

String EnumRecord::text(U32 number) const {
  const EnumLiteral* literal = find(*this, &EnumLiteral::value, number);
  return literal ? String(literal->name) : concat(number);
}

U32 EnumRecord::parse(TextIterator& at, TextIterator end) const {
  TextIterator next = at;
  const U32 value =
      at != end && std::isdigit(U8(*at))
          ? require<ParseException>(*this, &EnumLiteral::value, Kiro::parse<U32>(next, end))
          : require<ParseException>(*this, &EnumLiteral::name, std::string_view(Text::readWord(next, end)));
  at = next;
  return value;
}

}  // namespace Kiro
