// A value of any copyable type: what access by name takes and returns.
//
//   Kiro::Any count = 3;
//   count.as<U8>();    // numbers convert if they fit, objects to any class that they belong to
//
// What cannot be converted throws a ReflectionException.
#pragma once

#include <limits>
#include <utility>

#include "platform/kiro/PtrInterface.h"
#include "platform/kiro/String.h"

namespace Kiro {

// The form through which one number becomes another, or one pointer to an object another.
struct CommonForm {
  enum Kind { none, integer, real, object } kind = none;
  bool negative = false;  // integer
  U64 bits = 0;           // integer
  double number = 0;      // integer and real
  const PtrInterface* pointer = nullptr;
  bool readOnly = false;  // object
};

// What Any knows of the type that it holds.
struct ValueType {
  const std::type_info& id;
  size_t size;
  void* (*copy)(const void*);
  void (*destroy)(void*);
  CommonForm (*toCommon)(const void*);
  void* (*fromCommon)(const CommonForm&);  // null if the value has no equal in this type

  String name() const;

  template <class T>
  static const ValueType& of();
};

class Any {
 public:
  Any() = default;
  Any(std::nullptr_t) : Any(Ptr<PtrInterface>()) {}
  Any(const char* text) : Any(String(text)) {}
  Any(std::string text) : Any(String(std::move(text))) {}
  template <class T, class = std::enable_if_t<!std::is_same_v<T, Any>>>
  Any(T value) : type_(&ValueType::of<T>()), data_(new T(std::move(value))) {}
  Any(const Any& other) : type_(other.type_), data_(type_ ? type_->copy(other.data_) : nullptr) {}
  Any(Any&& other) noexcept : type_(std::exchange(other.type_, nullptr)), data_(other.data_) {}
  Any& operator=(Any other) noexcept {
    std::swap(type_, other.type_);
    std::swap(data_, other.data_);
    return *this;
  }
  ~Any();

  // As the result of an operation that returns nothing.
  bool empty() const { return type_ == nullptr; }
  const ValueType& type() const { return *type_; }
  void* data() const { return data_; }
  CommonForm common() const { return type_ ? type_->toCommon(data_) : CommonForm(); }

  // Empty if the value cannot be converted.
  Any convertedTo(const ValueType& type) const;

  template <class T>
  T as() const {
    return std::move(*static_cast<T*>(require(ValueType::of<T>()).data_));
  }

 private:
  Any require(const ValueType& type) const;

  const ValueType* type_ = nullptr;
  void* data_ = nullptr;
};

template <class T>
struct Conversions {
  static constexpr bool isInteger = (std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;
  static constexpr bool isNumberType = requires(T value) { T(U64()).value() == T::max(); };
  static constexpr bool isObject = isPtr<T> || std::is_convertible_v<T, const PtrInterface*>;

  static CommonForm toCommon(const void* data) {
    [[maybe_unused]] const T& value = *static_cast<const T*>(data);
    if constexpr (isInteger) {
      return {CommonForm::integer, std::is_signed_v<T> && S64(value) < 0, U64(value), double(value)};
    } else if constexpr (std::is_floating_point_v<T>) {
      return {CommonForm::real, false, 0, value};
    } else if constexpr (isObject) {
      return {CommonForm::object,
              false,
              0,
              0,
              value ? &*value : nullptr,
              std::is_const_v<std::remove_reference_t<decltype(*value)>>};
    } else {
      return {};
    }
  }

  static void* fromCommon([[maybe_unused]] const CommonForm& form) {
    if constexpr (isInteger) {
      const CommonForm narrowed = [value = T(form.bits)] { return toCommon(&value); }();
      const bool fits = narrowed.bits == form.bits && narrowed.negative == form.negative;
      return form.kind == CommonForm::integer && fits ? new T(T(form.bits)) : nullptr;
    } else if constexpr (isNumberType) {
      return form.kind == CommonForm::integer && !form.negative ? new T(form.bits) : nullptr;
    } else if constexpr (std::is_floating_point_v<T>) {
      return form.kind == CommonForm::integer || form.kind == CommonForm::real ? new T(T(form.number))
                                                                               : nullptr;
    } else if constexpr (isObject) {
      using Target = std::remove_reference_t<decltype(*std::declval<T>())>;
      Target* object = dynamic_cast<Target*>(const_cast<PtrInterface*>(form.pointer));
      const bool fits = !form.pointer || (object && (std::is_const_v<Target> || !form.readOnly));
      return form.kind == CommonForm::object && fits ? new T(object) : nullptr;
    } else {
      return nullptr;
    }
  }

  static void* copy(const void* data) { return new T(*static_cast<const T*>(data)); }
  static void destroy(void* data) { delete static_cast<T*>(data); }
};

template <class T>
const ValueType& ValueType::of() {
  using C = Conversions<T>;
  // NOLINTNEXTLINE(bugprone-sizeof-expression): a plain pointer is a value like any other
  static constexpr ValueType type{typeid(T), sizeof(T), &C::copy, &C::destroy, &C::toCommon, &C::fromCommon};
  return type;
}

}  // namespace Kiro
