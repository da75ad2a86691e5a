#pragma once
// The small panel that asks the player's name for the local game services: typed on the
// keyboard (Enter confirms, Backspace erases, Escape cancels) or tapped on its own keys.

#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace eg {
class GameObject;
class Text;
}  // namespace eg

class SignInPanel : public eg::Behaviour {
 public:
  /// In characters, spaces included.
  static constexpr size_t kMaxNameLength = 12;
  /// The name as it is being typed, followed by this.
  static constexpr const char* kCursor = "_";

  /// The panel shown while asking.
  eg::Ref<eg::GameObject> panel;
  /// Shows the name typed so far.
  eg::Ref<eg::Text> nameText;
  /// Says what the panel wants; turns into a hint after a refused confirmation.
  eg::Ref<eg::Text> hintText;

  /// Gets the name (upper case, no trailing space), or nullopt when the player cancels.
  using Answer = std::function<void(std::optional<std::string> name)>;
  /// Shows the panel with an empty name; the answer comes when the player confirms or cancels,
  /// exactly once, with the panel already hidden. Asking again while asking replaces the
  /// earlier answer, which is then never called (the local game services refuse to).
  void Ask(Answer answer);
  [[nodiscard]] bool asking() const { return static_cast<bool>(answer_); }
  [[nodiscard]] const std::string& name() const { return name_; }

  /// Letters, digits, spaces and dashes are taken, up to kMaxNameLength; the rest is not.
  /// Letters become upper case; a leading or second space in a row is dropped. Nothing while
  /// not asking.
  void Type(char c);
  /// Removes the last character; nothing on an empty name.
  void Erase();
  /// Confirms a name with at least one letter or digit; a blank one is refused with a hint.
  void Submit();
  void Cancel();

  /// Reads the frame's typed text while asking (Backspace erases, Enter confirms), and
  /// Escape's release cancels.
  void Update() override;

 private:
  void Refresh();
  void Finish(std::optional<std::string> name);

  Answer answer_;
  std::string name_;
};
