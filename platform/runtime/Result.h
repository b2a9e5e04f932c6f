#pragma once
// The one way the program's own logic reports a refusal: a Result holds
// either its value or the reason it was refused, a plain sentence that names
// what was refused and why, ready to be shown to the user as it stands.
// (The platform's file and shell operations raise exceptions, as their
// callers expect; code that calls them turns an exception into a refusal
// where it can say what went wrong.)
//
// A Result cannot be dropped unread: the compiler warns where one is (and
// the build treats warnings as errors), since a refusal nobody reads is a
// failure the user never hears of.
#include <utility>
#include <variant>

#include "platform/text/Text.h"

namespace platform {

// Why something was refused.
struct Refusal {
  String reason;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}  // NOLINT: a value is a success
  Result(Refusal refusal) : state_(std::move(refusal)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  // Only when ok().
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  // Only when refused.
  const String& reason() const { return std::get<1>(state_).reason; }

 private:
  std::variant<T, Refusal> state_;
};

// A result that carries no value: done, or refused with a reason.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Refusal refusal) : refused_(true), reason_(std::move(refusal.reason)) {}  // NOLINT

  bool ok() const { return !refused_; }
  explicit operator bool() const { return ok(); }
  const String& reason() const { return reason_; }

 private:
  bool refused_ = false;
  String reason_;
};

}  // namespace platform
