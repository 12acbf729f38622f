#pragma once
// Base of everything that lives in a scene and can be referred to weakly: game objects and components.
#include <memory>

namespace ft {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // A token that expires when this object is freed; weak references watch it.
  std::weak_ptr<const void> lifeToken() const { return alive_; }

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace ft
