#include "platform/kiro/Type.h"

#include <cxxabi.h>

#include <algorithm>

#include "platform/kiro/Assert.h"
#include "platform/kiro/Collection.h"
#include "platform/kiro/Immortal.h"

namespace Kiro {
namespace {

struct Registry : Collection<String, TypeRegistration*> {};

// The compiler's own record of a class's first base spares each declaration from repeating it.
const std::type_info* firstBase(const std::type_info& id) {
  if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&id)) return single->__base_type;
  if (const auto* many = dynamic_cast<const abi::__vmi_class_type_info*>(&id))
    return many->__base_info[0].__base_type;
  return nullptr;
}

// Calls the operation if the arguments suit it.
bool tryInvoke(const Operation& operation, void* object, const Arguments& arguments, Any& result) {
  if (arguments.size() != operation.parameters.size()) return false;
  Arguments converted;
  std::vector<void*> addresses;
  for (size_t position = 0; position < arguments.size(); ++position) {
    converted.push_back(arguments[position].convertedTo(*operation.parameters[position]));
    if (converted.back().empty()) return false;
    addresses.push_back(converted.back().data());
  }
  result = operation.invoke(object, addresses.data());
  return true;
}

String typesOf(const Arguments& arguments) {
  String text;
  for (const Any& argument : arguments) {
    text += concat(text.empty() ? "" : ", ", argument.empty() ? "nothing" : argument.type().name());
  }
  return concat('(', text, ')');
}

const Type& typeOf(const Any& object) {
  const CommonForm form = object.common();
  if (object.empty() || (form.kind == CommonForm::object && !form.pointer)) {
    throw ReflectionException("access by name needs an object");
  }
  const std::type_info& id = form.pointer ? typeid(*form.pointer) : object.type().id;
  const Type* type = Type::nearest(id);
  if (!type) throw ReflectionException(concat(typeName(id), " is not a registered type"));
  return *type;
}

void requireAttribute(const Any& object, std::string_view name) {
  const Type& type = typeOf(object);
  const Member* member = type.member(name);
  const bool computed = member && member->access.result && member->access.receiver != Operation::writable;
  if (!computed) throw ReflectionException(concat(type.name(), " has no attribute ", name));
}

}  // namespace

TypeRegistration::TypeRegistration(const std::type_info& id, void (*describe)(Type&))
    : type_(typeName(id), id), describe_(describe) {
  KIRO_CHECK(!immortal<Registry>().has(type_.name()), type_.name(), " is registered twice");
  immortal<Registry>().set(type_.name(), this);
}

TypeRegistration::~TypeRegistration() { immortal<Registry>().remove(type_.name()); }

const Type& TypeRegistration::type() {
  if (describe_) std::exchange(describe_, nullptr)(type_);
  return type_;
}

void TypeRecorder::addMember(Operation access, bool keyed) {
  Member::Kind kind = keyed ? Member::collection : Member::function;
  if (access.result && access.parameters.empty() && access.receiver != Operation::writable) {
    kind = access.receiver == Operation::none ? Member::constant : Member::attribute;
  }
  addOperation(access);
  type_.members_.push_back({kind, Member::firstIndex + U32(type_.members_.size()), std::move(access)});
}

void TypeRecorder::addOperation(Operation operation) { type_.operations_.push_back(std::move(operation)); }
void TypeRecorder::addConstructor(Operation constructor) {
  type_.constructors_.push_back(std::move(constructor));
}

const Type* Type::find(std::string_view fullName) {
  TypeRegistration* registration = immortal<Registry>().get(fullName);
  return registration ? &registration->type() : nullptr;
}

const Type& Type::named(std::string_view fullName) {
  const Type* type = find(fullName);
  if (!type) throw ReflectionException(concat("no type is named ", fullName));
  return *type;
}

const Type* Type::nearest(const std::type_info& id) {
  if (const Type* type = find(typeName(id))) return type;
  const std::type_info* base = firstBase(id);
  return base ? nearest(*base) : nullptr;
}

std::vector<String> Type::names() {
  std::vector<String> names;
  for (const auto& entry : immortal<Registry>()) names.push_back(entry.key);
  return names;
}

const Type* Type::base() const {
  const std::type_info* base = firstBase(id_);
  return base ? nearest(*base) : nullptr;
}

const Member* Type::memberAt(U32 index) const {
  return index - Member::firstIndex < members_.size() ? &members_[index - Member::firstIndex] : nullptr;
}

const Member* Type::member(std::string_view name) const {
  for (const Member& member : members_) {
    if (member.name() == name) return &member;
  }
  const Type* parent = base();
  return parent ? parent->member(name) : nullptr;
}

Any Type::construct(Arguments arguments) const {
  Any made;
  for (const Operation& constructor : constructors_) {
    if (tryInvoke(constructor, nullptr, arguments, made)) return made;
  }
  throw ReflectionException(concat(name_, " cannot be constructed from ", typesOf(arguments)));
}

Any Type::call(std::string_view name, Arguments arguments) const {
  return dispatch(nullptr, Operation::none, name, arguments);
}

Any Type::dispatch(void* object, Operation::Receiver receiver, std::string_view name,
                   const Arguments& arguments) const {
  const char* refusal = " has no operation ";
  Any result;
  for (const Type* type = this; type; type = type->base()) {
    for (const Operation& operation : type->operations_) {
      if (operation.name != name) continue;
      if (operation.receiver > receiver) {
        refusal = object ? " needs a writable object for " : " needs an object for ";
      } else if (tryInvoke(operation, object, arguments, result)) {
        return result;
      }
    }
  }
  throw ReflectionException(concat(name_, refusal, name, typesOf(arguments)));
}

Any call(const Any& object, std::string_view name, Arguments arguments) {
  const Type& type = typeOf(object);
  const CommonForm form = object.common();
  void* address = form.pointer ? const_cast<PtrInterface*>(form.pointer) : object.data();
  return type.dispatch(address, form.readOnly ? Operation::readOnly : Operation::writable, name, arguments);
}

Any get(const Any& object, std::string_view attribute, Arguments key) {
  requireAttribute(object, attribute);
  return call(object, attribute, std::move(key));
}

Any set(const Any& object, std::string_view attribute, Arguments keyAndValue) {
  requireAttribute(object, attribute);
  return call(object, concat(attribute, "Is"), std::move(keyAndValue));
}

}  // namespace Kiro
