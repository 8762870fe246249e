// A named object, and the process-wide singletons among them.
#pragma once

#include "platform/kiro/PtrInterface.h"
#include "platform/kiro/String.h"

namespace Kiro {

class Entity : public PtrInterface {
 public:
  explicit Entity(Name name) : name_(std::move(name)) {}

  virtual const Name& name() const { return name_; }

  // Its place among the entities. An entity holds its parent, which does not know of it.
  const Ptr<Entity>& parent() const { return parent_; }
  const Name& parentAttrName() const { return parentAttrName_; }
  void parentIs(const Ptr<Entity>& parent, Name attrName = {});
  // Runs after the parent has changed, also to null.
  virtual void handleParent(const Ptr<Entity>& /*parent*/) {}
  // The names from the topmost entity down, each after a slash.
  String fullName() const;
  Ptr<const Entity> entity() const { return this; }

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
  Ptr<Entity> parent_;
  Name parentAttrName_;
};

}  // namespace Kiro
