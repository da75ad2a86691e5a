#pragma once
// JSON as one line of text, for every file and stream the game writes JSON to. Text read from
// disk is data: a stored value or name that is not valid UTF-8 is written with U+FFFD in place
// of each bad byte instead of stopping the writer (nlohmann's dump throws by default).

#include <string>

#include <nlohmann/json.hpp>

namespace eg {

template <typename Json>
[[nodiscard]] std::string JsonText(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eg
