#pragma once
// The two ways a window's controls are made: the layout's (made,
// registered, then given its values) and a control-set clone's (given its
// values, then registered under its set's name, taking the next index).
// Shared by the tests.
#include "platform/ui/Window.h"

namespace testsupport {

template <class T>
T* design(platform::Window& w, const platform::String& name, const platform::PropertyList& values,
          int32_t index = -1) {
  T* c = w.newControl<T>();
  c->setIndex(index);
  w.addControl(c, name);
  setProperties(*c, values);
  return c;
}

template <class T>
T* clone(platform::Window& w, const platform::String& name, const platform::PropertyList& values) {
  T* c = w.newControl<T>();
  setProperties(*c, values);
  c->setIndex(0);
  w.addControl(c, name);
  return c;
}

}  // namespace testsupport
