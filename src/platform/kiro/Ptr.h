// The counted pointer to an object that derives from PtrInterface.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace Kiro {

template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}
  Ptr(T* object) : object_(object) {
    if (object_) object_->referenceAdd();
  }
  Ptr(const Ptr& other) : Ptr(other.object_) {}
  Ptr(Ptr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class Derived, class = std::enable_if_t<std::is_convertible_v<Derived*, T*>>>
  Ptr(const Ptr<Derived>& other) : Ptr(other.get()) {}
  ~Ptr() {
    if (object_) object_->referenceDrop();
  }

  // The old object goes last, so that its clean-up finds the pointer already changed.
  Ptr& operator=(Ptr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

  template <class Other>
  bool operator==(const Ptr<Other>& other) const {
    return object_ == other.get();
  }
  bool operator==(const T* other) const { return object_ == other; }

 private:
  T* object_ = nullptr;
};

// What every factory does: constructs the object and switches its notification on.
template <class T, class... Arguments>
Ptr<T> make(Arguments&&... arguments) {
  Ptr<T> object(new T(std::forward<Arguments>(arguments)...));
  object->hasNotificationActiveIs(true);
  return object;
}

template <class T>
inline constexpr bool isPtr = false;
template <class T>
inline constexpr bool isPtr<Ptr<T>> = true;

}  // namespace Kiro
