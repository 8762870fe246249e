// Registers a type under its full name when its library loads. For source files, not headers.
//
//   KIRO_TYPE(BypassHardware) {
//     type.factory(bypassHardwareFactory);
//     KIRO_REFLECT(enabled);
//   }
//   KIRO_TYPE(TableIndex) {}
//
// Literals, the attributes of a KIRO_VALUE and the KIRO_CONSTANTS are already known, and so are the
// members of a registered base. KIRO_REFLECT lists the other attributes and operations in their order;
// with each x come whichever of xIs, xHas, xDel, xDelAll, xs, xEnq, xDeq, xInc and xDec the class has. An
// xDel that also takes a walk's position is reached by its key. Any other companion that is there but cannot
// be reached, being overloaded or out of reach, stops the build: give the other overload a name of its own.
// An overloaded function that is no companion is given by hand:
//
//     type.operation("handleChip", Kiro::overload<const Kiro::String&>(&Self::handleChip));
#pragma once

#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/kiro/Type.h"

namespace Kiro {

template <class... Parameters>
struct Overload {
  template <class R, class C>
  constexpr auto operator()(R (C::*method)(Parameters...)) const {
    return method;
  }
  template <class R, class C>
  constexpr auto operator()(R (C::*method)(Parameters...) const) const {
    return method;
  }
  template <class R>
  constexpr auto operator()(R (*function)(Parameters...)) const {
    return function;
  }
};

// The key of the entries that a class's member function gives, as a walk of them stands on it.
template <class T, auto entries>
using KeyOfEntries = std::remove_cvref_t<decltype((*(std::declval<const T&>().*entries)().begin()).key)>;

// Picks, of several functions of one name, the one with these parameters.
template <class... Parameters>
inline constexpr Overload<Parameters...> overload;

// Turns a function into an Operation. Functions of the same signature share their code.
template <class Function, class Object, class R, class... Parameters>
class Thunk {
 public:
  static Operation operation(const char* name, Operation::Receiver receiver, Function function) {
    static const ValueType* const parameters[] = {&ValueType::of<std::remove_cvref_t<Parameters>>()...,
                                                  nullptr};
    Operation operation{name, receiver, nullptr, {parameters, sizeof...(Parameters)}, &invoke, {}};
    if constexpr (!std::is_void_v<R>) operation.result = &ValueType::of<std::remove_cvref_t<R>>();
    static_assert(sizeof function <= sizeof operation.function);
    std::memcpy(operation.function, &function, sizeof function);
    return operation;
  }

 private:
  static Any invoke(const void* stored, void* object, void* const* arguments) {
    Function function;
    std::memcpy(&function, stored, sizeof function);
    if constexpr (std::is_void_v<R>) {
      apply(function, object, arguments, std::index_sequence_for<Parameters...>());
      return {};
    } else {
      return apply(function, object, arguments, std::index_sequence_for<Parameters...>());
    }
  }

  template <size_t... Position>
  static R apply(Function function, [[maybe_unused]] void* object, [[maybe_unused]] void* const* arguments,
                 std::index_sequence<Position...>) {
    if constexpr (std::is_void_v<Object>) {
      return function(*static_cast<std::remove_cvref_t<Parameters>*>(arguments[Position])...);
    } else {
      using Stored = std::conditional_t<std::is_base_of_v<PtrInterface, Object>, PtrInterface, Object>;
      Object* self = static_cast<Object*>(static_cast<Stored*>(object));
      return (self->*function)(*static_cast<std::remove_cvref_t<Parameters>*>(arguments[Position])...);
    }
  }
};

template <class Self>
class TypeBuilder : private TypeRecorder {
 public:
  explicit TypeBuilder(Type& type) : TypeRecorder(type) {
    if constexpr (std::is_enum_v<Self>) {
      literalsIs(enumRecord(Self()).literals);
      factory(+[](U32 number) { return Self(enumRecord(Self()).instance(number)); });
      factory(+[](const String& name) { return Self(enumRecord(Self()).instance(name)); });
    } else {
      if constexpr (!isObject && std::is_default_constructible_v<Self>) constructor();
      if constexpr (requires { Self::reflectAttributes(*this); }) Self::reflectAttributes(*this);
      if constexpr (requires { Self::reflectConstants(*this); }) Self::reflectConstants(*this);
    }
  }

  template <class Function>
  void factory(Function* function) {
    addConstructor(describe("", function));
  }

  // For a type that has no factory.
  template <class... Parameters>
  void constructor() {
    if constexpr (isObject) {
      factory(+[](Parameters... arguments) { return make<Self>(std::move(arguments)...); });
    } else {
      factory(+[](Parameters... arguments) { return Self(std::move(arguments)...); });
    }
  }

  template <class Function>
  void operation(const char* name, Function function, bool keyed = false) {
    addMember(describe(name, function), keyed);
  }

  template <class Getter, class Setter>
  void attribute(const char* name, Getter getter, Setter setter) {
    operation(name, getter);
    companion(concat(name, "Is").c_str(), setter);
  }

  // A function that can be called by name but is no member of its own, such as a mutator.
  template <class Function>
  void companion(const char* name, Function function) {
    addOperation(describe(name, function));
  }

  // Lists a collection's keys, as a std::vector<Any>.
  template <class Container, class Owner>
  void keys(const char* name, const Container& (Owner::*entries)() const) {
    Operation operation{name, Operation::readOnly, &ValueType::of<Arguments>(), {}, nullptr, {}};
    std::memcpy(operation.function, &entries, sizeof entries);
    operation.thunk = [](const void* stored, void* object, void* const*) -> Any {
      decltype(entries) getter;
      std::memcpy(&getter, stored, sizeof getter);
      Arguments keys;
      for (const auto& entry : (static_cast<Self*>(static_cast<PtrInterface*>(object))->*getter)()) {
        keys.emplace_back(entry.key);
      }
      return keys;
    };
    addOperation(std::move(operation));
  }

 private:
  static constexpr bool isObject = std::is_base_of_v<PtrInterface, Self>;

  template <class R, class... Parameters>
  static Operation describe(const char* name, R (*function)(Parameters...)) {
    return Thunk<decltype(function), void, R, Parameters...>::operation(name, Operation::none, function);
  }
  template <class R, class Owner, class... Parameters>
  static Operation describe(const char* name, R (Owner::*method)(Parameters...)) {
    return Thunk<decltype(method), Self, R, Parameters...>::operation(name, Operation::writable, method);
  }
  template <class R, class Owner, class... Parameters>
  static Operation describe(const char* name, R (Owner::*method)(Parameters...) &) {
    return Thunk<decltype(method), Self, R, Parameters...>::operation(name, Operation::writable, method);
  }
  template <class R, class Owner, class... Parameters>
  static Operation describe(const char* name, R (Owner::*method)(Parameters...) const) {
    return Thunk<decltype(method), Self, R, Parameters...>::operation(name, Operation::readOnly, method);
  }
};

}  // namespace Kiro

#define KIRO_TYPE(Class) KIRO_TYPE_AS(Class, KIRO_JOIN(KiroDescription, __COUNTER__))
#define KIRO_TYPE_AS(Class, Description)                                                            \
  namespace {                                                                                       \
  struct Description {                                                                              \
    using Self = Class;                                                                             \
    static void describe(Kiro::TypeBuilder<Self>& type);                                            \
  };                                                                                                \
  Kiro::TypeRegistration KIRO_JOIN(registered, Description)(typeid(Class), [](Kiro::Type& record) { \
    Kiro::TypeBuilder<Class> type(record);                                                          \
    Description::describe(type);                                                                    \
  });                                                                                               \
  }                                                                                                 \
  void Description::describe([[maybe_unused]] Kiro::TypeBuilder<Self>& type)

#define KIRO_REFLECT(...) \
  []<class T>(Kiro::TypeBuilder<T>& builder) { KIRO_EACH(KIRO_REFLECT_MEMBER, T, __VA_ARGS__) }(type)

// clang-format off
#define KIRO_REFLECT_MEMBER(T, name)                                                                 \
  builder.operation(#name, &T::name, requires { &T::name##Has; });                                   \
  KIRO_REFLECT_COMPANION(T, name##Is)                                                                \
  KIRO_REFLECT_COMPANION(T, name##Has)                                                               \
  KIRO_REFLECT_DEL(T, name)                                                                          \
  KIRO_REFLECT_COMPANION(T, name##DelAll)                                                            \
  KIRO_REFLECT_COMPANION(T, name##Enq)                                                               \
  KIRO_REFLECT_COMPANION(T, name##Deq)                                                               \
  KIRO_REFLECT_COMPANION(T, name##Inc)                                                               \
  KIRO_REFLECT_COMPANION(T, name##Dec)                                                               \
  if constexpr (requires { &T::name##Has; &T::name##s; }) builder.companion(#name "s", &T::name##s); \
  if constexpr (requires { &T::name##Has; &T::name##Entries; }) builder.keys(#name "Keys", &T::name##Entries);
#define KIRO_REFLECT_COMPANION(T, name)                                                               \
  if constexpr (requires { &T::name; }) {                                                             \
    builder.companion(#name, &T::name);                                                               \
  } else {                                                                                            \
    KIRO_REFLECT_ABSENT(T, name)                                                                      \
  }
// A collection's xDel may also take a walk's position: by name it takes the key, as its entries give it.
#define KIRO_REFLECT_DEL(T, name)                                                                      \
  if constexpr (requires { &T::name##Del; }) {                                                        \
    builder.companion(#name "Del", &T::name##Del);                                                    \
  } else if constexpr (requires {                                                                     \
                         Kiro::overload<Kiro::KeyOfEntries<T, &T::name##Entries>>(&T::name##Del);     \
                       }) {                                                                           \
    builder.companion(#name "Del", Kiro::overload<Kiro::KeyOfEntries<T, &T::name##Entries>>(&T::name##Del)); \
  } else {                                                                                            \
    KIRO_REFLECT_ABSENT(T, name##Del)                                                                 \
  }
// Stops the build where T has a member of the name that the lines above could not take, rather than leave
// access by name without it: in a class that also inherits a member of the name, the name is ambiguous
// exactly where T has one. A final class cannot be so probed, and is left as it is.
#define KIRO_REFLECT_ABSENT(T, name)                                                                  \
  if constexpr (!std::is_final_v<T>) {                                                                \
    struct Probe {                                                                                    \
      int name;                                                                                       \
    };                                                                                                \
    struct Both : T, Probe {};                                                                        \
    static_assert(requires { &Both::name; },                                                          \
                  #name " is overloaded or out of reach: give the other overload a name of its own"); \
  }
// clang-format on
