// A named object, and the process-wide singletons among them.
#pragma once

#include "platform/kiro/PtrInterface.h"
#include "platform/kiro/String.h"

namespace Kiro {

class Entity : public PtrInterface {
 public:
  explicit Entity(Name name) : name_(std::move(name)) {}

  virtual const Name& name() const { return name_; }

  static bool singletonExists(const Name& name);
  // The singleton of that name. If there is none, the type is constructed from the name.
  static Ptr<Entity> singletonIs(const Type& type, const Name& name);

  // The singleton that is named after its registered type. It lives as long as the process.
  template <class T>
  static T& singleton() {
    static T& entity = dynamic_cast<T&>(singletonNamedAfter(typeid(T)));
    return entity;
  }

 private:
  static Entity& singletonNamedAfter(const std::type_info& type);

  Name name_;
};

}  // namespace Kiro
