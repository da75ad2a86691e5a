#include "services/LeaderboardScreen.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"

void LeaderboardScreen::Show(const std::vector<Row>& rows) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    eg::GameObject* root = line.root.Get();
    if (!root) continue;
    root->SetActive(i < rows.size());
    if (i >= rows.size()) continue;
    const Row& row = rows[i];
    if (line.rank) line.rank->text = std::to_string(row.rank) + ".";
    if (line.name) line.name->text = row.name;
    if (line.score) line.score->text = std::to_string(row.score);
    if (line.back) line.back->color = row.own ? ownRowColor : rowColor;
  }
  if (emptyText) emptyText->enabled = rows.empty();
  if (eg::GameObject* s = screen.Get()) s->SetActive(true);
  eg::Log("Leaderboard: showing " + std::to_string(rows.size()) + " entries");
}

void LeaderboardScreen::Close() {
  if (eg::GameObject* s = screen.Get()) s->SetActive(false);
}

bool LeaderboardScreen::shown() const {
  const eg::GameObject* s = screen.Get();
  return s && s->activeSelf();
}

void LeaderboardScreen::Update() {
  // On release: the press went to the game's keys, which tap through to this layer and stop
  // here; closing on the press would let that tap reach the screen behind.
  if (shown() && scene().input.GetKeyUp(eg::Key::Escape)) Close();
}
