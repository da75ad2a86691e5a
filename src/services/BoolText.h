#pragma once
// Booleans in log lines are written "True" and "False".

#include <string>

[[nodiscard]] inline std::string TrueFalse(bool value) {
  return value ? "True" : "False";
}
