#pragma once
// The lines the engine and the game log when the content asks for something that is not
// there: a template, a sound, a layer, a clip, a UI element, a method. A run that meets one
// plays with a hole in it, so any test that sees one fails.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace content_errors {

inline constexpr std::array<std::string_view, 15> kMarks = {
    "no template named",      // Scene::Instantiate
    "PhysicsLayers: ",        // a layer name or pair that does not exist
    "UIElementManager: no ",  // an element shown or hidden that the screens lack
    "\": no trigger \"",      // Animator
    "\": no clip \"",         // Animator
    "has no clip to play",    // AudioSource
    "Trying to Invoke method",
    "Coroutine couldn't be started",
    "Collider2D on '",
    "Rigidbody2D on '",
    "has no Rigidbody2D",
    "GameController: no ",
    "Level map: ",
    "Routine stopped by",
    "TankTemplates: ",  // a tank child off the index the game reads it by
};

/// Whether a log line tells of a content error.
[[nodiscard]] inline bool IsContentError(std::string_view line) {
  for (std::string_view mark : kMarks)
    if (line.find(mark) != std::string_view::npos) return true;
  return false;
}

/// The content error one trace record tells of, or "": a logged one, or a sound played or
/// stopped by a name the sound list lacks (recorded as "sound.missing").
template <class Json>
[[nodiscard]] std::string InRecord(const Json& r) {
  if (r["kind"] == "log" && IsContentError(r["text"].template get<std::string>()))
    return r["text"].template get<std::string>();
  if (r["kind"] == "sound.missing")
    return "no sound named \"" + r["name"].template get<std::string>() + "\"";
  return "";
}

/// The content errors in trace records, in order.
template <class Json>
[[nodiscard]] std::vector<std::string> InTrace(const std::vector<Json>& records) {
  std::vector<std::string> out;
  for (const Json& r : records)
    if (std::string e = InRecord(r); !e.empty()) out.push_back(std::move(e));
  return out;
}

}  // namespace content_errors
