#pragma once
// What the game shows on a machine with no display: the bot plays level 1 headless, with a line
// of progress every few simulated seconds, then the outcome and where the last frame was saved.

#include <filesystem>
#include <iosfwd>
#include <string>

namespace eg {
class Scene;
}

class HeadlessDemo {
 public:
  /// Simulated seconds between two progress lines.
  static constexpr double kProgressSeconds = 10;
  /// The battle is called off after this long.
  static constexpr double kMaxSeconds = 300;
  /// The tally is left to count this long before the last frame.
  static constexpr double kTallySeconds = 5;

  /// `scene` is built, with the bot and level 1 on their way; lines go to `out`.
  HeadlessDemo(eg::Scene& scene, std::ostream& out) : scene_(scene), out_(out) {}

  /// Plays until the level is won or lost (or the time is up) and the tally has counted,
  /// printing progress and the outcome. Returns the outcome: "won", "lost" or "unfinished".
  std::string Run();

  /// A fresh folder of the demo's own (made with a name no one else can hold), for its stored
  /// settings, so a demo never touches a player's progress; the caller removes it. Empty when
  /// none could be made. A replay makes one too, named for `purpose`.
  [[nodiscard]] static std::filesystem::path MakeFolder(const std::string& purpose = "demo");

 private:
  [[nodiscard]] std::string Outcome() const;
  void Progress() const;

  eg::Scene& scene_;
  std::ostream& out_;
};
