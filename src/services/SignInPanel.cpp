/*
 * Collects a player's name from typed text or from calls to Type, Erase, Submit and Cancel. The
 * stored answer_ doubles as the state: while it is set the panel is asking, and Finish clears it,
 * hides the panel and hands over the result.
 */
#include "services/SignInPanel.h"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace {

constexpr const char* kAsk = "ENTER YOUR NAME";
constexpr const char* kNeedName = "A NAME NEEDS A LETTER OR A DIGIT";

bool Allowed(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-';
}

}  // namespace

void SignInPanel::Ask(Answer answer) {
  answer_ = std::move(answer);
  name_.clear();
  if (hintText) hintText->text = kAsk;
  if (eg::GameObject* p = panel.Get()) p->SetActive(true);
  Refresh();
}

void SignInPanel::Type(char c) {
  if (!asking() || !Allowed(c) || name_.size() >= kMaxNameLength) return;
  if (c == ' ' && (name_.empty() || name_.back() == ' ')) return;  // no leading or double spaces
  // The cast keeps toupper defined for characters with a negative value.
  name_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Refresh();
}

void SignInPanel::Erase() {
  if (!asking() || name_.empty()) return;
  name_.pop_back();
  Refresh();
}

void SignInPanel::Submit() {
  if (!asking()) return;
  // Works on a copy, so a refused name stays as typed and can be continued. \"A-1 \" is handed
  // over as \"A-1\", while \"--\" has no letter or digit and only changes the hint.
  std::string trimmed = name_;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  if (std::none_of(trimmed.begin(), trimmed.end(),
                   [](unsigned char c) { return std::isalnum(c); })) {
    if (hintText) hintText->text = kNeedName;
    return;
  }
  Finish(trimmed);
}

void SignInPanel::Cancel() {
  if (asking()) Finish(std::nullopt);
}

void SignInPanel::Finish(std::optional<std::string> name) {
  // answer_ is emptied before the call, so asking() is already false inside the callback and a new
  // Ask made there is not wiped afterwards.
  Answer answer = std::exchange(answer_, nullptr);
  if (eg::GameObject* p = panel.Get()) p->SetActive(false);
  answer(std::move(name));
}

void SignInPanel::Refresh() {
  if (nameText) nameText->text = name_ + kCursor;
}

void SignInPanel::Update() {
  if (!asking()) return;
  const eg::Input& input = scene().input;
  for (char c : input.text) {
    // Enter may finish the panel in the middle of the frame's text. For \"AB\\nC\" on an empty
    // name the answer is \"AB\" and the C is dropped.
    if (!asking()) return;
    if (c == '\b')
      Erase();
    else if (c == '\n' || c == '\r')
      Submit();
    else
      Type(c);
  }
  // On release: the press went to the game's keys, which tap through to this layer and stop
  // here; closing on the press would let that tap reach the screen behind.
  if (asking() && input.GetKeyUp(eg::Key::Escape)) Cancel();
}
