#pragma once
// Records that pointers share by a count kept in the record itself: a
// pointer is one word wide and copying it costs no atomic operation. Not
// for records shared across threads. A copy of a record starts with no
// pointers to it.
#include <utility>

namespace platform {

class Counted {
 protected:
  Counted() = default;
  Counted(const Counted&) {}
  Counted& operator=(const Counted&) { return *this; }
  ~Counted() = default;

 private:
  template <class T>
  friend class CountedPtr;
  mutable long refs_ = 0;  // a record read through const pointers is shared too
};

template <class T>
class CountedPtr {
 public:
  CountedPtr() = default;
  explicit CountedPtr(T* record) : p_(record) {
    if (p_) ++p_->refs_;
  }
  CountedPtr(const CountedPtr& other) : p_(other.p_) {
    if (p_) ++p_->refs_;
  }
  CountedPtr(CountedPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  CountedPtr& operator=(CountedPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~CountedPtr() {
    if (p_ && --p_->refs_ == 0) delete p_;
  }

  T* get() const { return p_; }
  T& operator*() const { return *p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // The pointers to the record, this one included; 0 for none.
  long useCount() const { return p_ ? p_->refs_ : 0; }
  friend bool operator==(const CountedPtr& a, const CountedPtr& b) { return a.p_ == b.p_; }

 private:
  T* p_ = nullptr;
};

template <class T, class... Args>
CountedPtr<T> makeCounted(Args&&... args) {
  return CountedPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace platform
