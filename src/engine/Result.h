#pragma once
// A value or the text of why it could not be made: loaders return one instead of throwing, so a
// bad file becomes a message for the log, never a crash.

#include <string>
#include <utility>
#include <variant>

namespace eg {

/// The failure side of a Result: a message meant for people (it names the input and the fault).
struct Error {
  std::string message;
};

/// Holds either a T or an Error. Reading value() of a failed result (or error() of a good one) is
/// a programming error and throws std::bad_variant_access.
template <typename T>
class Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  [[nodiscard]] bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  [[nodiscard]] T& value() & { return std::get<0>(state_); }
  [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
  [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
  [[nodiscard]] const std::string& error() const { return std::get<1>(state_).message; }

 private:
  std::variant<T, Error> state_;
};

}  // namespace eg
