#pragma once
// Base of every exception that the platform raises. Carries the class name
// that reports show and a message.
#include <stdexcept>
#include <string>

namespace platform {

class RuntimeException : public std::runtime_error {
 public:
  explicit RuntimeException(const std::string& message) : std::runtime_error(message) {}
  virtual const char* className() const { return "RuntimeException"; }
  std::string message() const { return what(); }
};

}  // namespace platform
