#pragma once
// List operations on the platform's one-dimensional lists, indexed from 0.
#include <cstdint>
#include <vector>

namespace platform {

// Last index; -1 for an empty list.
template <class T>
int32_t Ubound(const std::vector<T>& list) {
  return static_cast<int32_t>(list.size()) - 1;
}

// Resizes the list so that its last index is `last` (-1 empties it); new
// entries hold their type's empty value.
template <class T>
void Redim(std::vector<T>& list, int32_t last) {
  list.resize(last < 0 ? 0 : static_cast<std::size_t>(last) + 1);
}

// Inserts `value` before `index`, from 0 to Ubound + 1 (which appends); an
// index outside that range is the caller's fault and is not checked.
template <class T, class V>
void Insert(std::vector<T>& list, int32_t index, V&& value) {
  list.insert(list.begin() + index, std::forward<V>(value));
}

// Removes the entry at `index`, from 0 to Ubound; not checked.
template <class T>
void Remove(std::vector<T>& list, int32_t index) {
  list.erase(list.begin() + index);
}

}  // namespace platform
