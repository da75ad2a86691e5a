#pragma once
// What a test looks up and goes on to use: a lookup that finds nothing fails the test with its
// name instead of crashing the test program on a null pointer.

#include <stdexcept>
#include <string>
#include <string_view>

template <class T>
T& Found(T* p, std::string_view what) {
  if (!p) throw std::runtime_error("not found: " + std::string(what));
  return *p;
}
