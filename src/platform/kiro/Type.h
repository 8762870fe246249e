// The type registry, and access by name.
//
//   Kiro::Any bypass = Kiro::Type::named("Hardware::Zodo::BypassHardware").construct();
//   Kiro::set(bypass, "enabled", {true});
//   Kiro::get(bypass, "enabled").as<bool>();
//   Kiro::call(shadowSm, "corruptReg", {...});
//
// A collection x is read with get(object, "x", {key}); its xHas, xDel, xs and the rest are operations,
// and "xKeys" lists it. A wrong name, or a wrong count or type of arguments, throws a
// ReflectionException. Types are declared with Reflect.h.
#pragma once

#include <span>
#include <vector>

#include "platform/kiro/Any.h"
#include "platform/kiro/Enum.h"

namespace Kiro {

using Arguments = std::vector<Any>;

// One function that can be called by name.
struct Operation {
  enum Receiver { none, readOnly, writable };

  String name;
  Receiver receiver;
  const ValueType* result;  // null if there is none
  std::span<const ValueType* const> parameters;
  Any (*thunk)(const void* function, void* object, void* const* arguments);
  alignas(void*) unsigned char function[2 * sizeof(void*)];

  // Unchecked: the object and the arguments are given by the addresses of values of the exact types.
  Any invoke(void* object, void* const* arguments) const { return thunk(function, object, arguments); }
};

// One attribute or operation in a type's record.
struct Member {
  enum Kind { attribute, collection, constant, function };
  static constexpr U32 firstIndex = 2;

  Kind kind;
  U32 index;
  Operation access;  // what reads or calls it

  const String& name() const { return access.name; }
  String valueType() const { return access.result ? access.result->name() : "void"; }
};

class Type {
 public:
  // Null if no such type is registered.
  static const Type* find(std::string_view fullName);
  static const Type& named(std::string_view fullName);
  // The registered type of that class or, failing that, of its nearest base.
  static const Type* nearest(const std::type_info& id);
  // In the order of registration.
  static std::vector<String> names();

  const String& name() const { return name_; }
  const Type* base() const;

  // Its own members, in the order declared.
  const std::vector<Member>& members() const { return members_; }
  const Member* memberAt(U32 index) const;
  // Its own or a base's.
  const Member* member(std::string_view name) const;
  // Of an enumeration, in the order declared.
  std::span<const EnumLiteral> literals() const { return literals_; }
  // Everything of its own that can be called by name, members and companions alike, in the order
  // declared; and what construct() chooses among.
  const std::vector<Operation>& operations() const { return operations_; }
  const std::vector<Operation>& constructors() const { return constructors_; }

  // Runs the first factory or constructor that takes the arguments.
  Any construct(Arguments arguments = {}) const;
  // Reads a constant, or calls a static function.
  Any call(std::string_view name, Arguments arguments = {}) const;

 private:
  friend class TypeRegistration;
  friend class TypeRecorder;
  friend Any call(const Any& object, std::string_view name, Arguments arguments);

  Type(String name, const std::type_info& id) : name_(std::move(name)), id_(id) {}
  Any dispatch(void* object, Operation::Receiver receiver, std::string_view name,
               const Arguments& arguments) const;

  String name_;
  const std::type_info& id_;
  std::vector<Member> members_;
  std::vector<Operation> operations_;
  std::vector<Operation> constructors_;
  std::span<const EnumLiteral> literals_;
};

// The object is a Ptr or a value. A value is changed inside its Any.
Any call(const Any& object, std::string_view name, Arguments arguments = {});
Any get(const Any& object, std::string_view attribute, Arguments key = {});
Any set(const Any& object, std::string_view attribute, Arguments keyAndValue);

// Writes a type's record.
class TypeRecorder {
 public:
  explicit TypeRecorder(Type& type) : type_(type) {}

 protected:
  void addMember(Operation access, bool keyed = false);
  void addOperation(Operation operation);
  void addConstructor(Operation constructor);
  void literalsIs(std::span<const EnumLiteral> literals) { type_.literals_ = literals; }

 private:
  Type& type_;
};

// Keeps a type in the registry for as long as it exists. The record is written on first use, so
// loading costs little and the order of the initializers does not matter.
class TypeRegistration {
 public:
  TypeRegistration(const std::type_info& id, void (*describe)(Type&));
  TypeRegistration(const TypeRegistration&) = delete;
  TypeRegistration& operator=(const TypeRegistration&) = delete;
  ~TypeRegistration();

 private:
  friend class Type;
  const Type& type();

  Type type_;
  void (*describe_)(Type&);
};

}  // namespace Kiro
