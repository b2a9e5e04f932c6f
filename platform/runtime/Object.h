#pragma once
// Base of every object that the runtime makes from a class table.
namespace platform {

class Object {
 public:
  virtual ~Object() = default;
};

}  // namespace platform
