/*
 * Turns a script's name for a widget into a scene object, trying level buttons for the "level:"
 * prefix, then the screen controller's fields, then the scene's own lookup. The fields sit in a
 * table, built once, that pairs each name with a function reading that field from whichever
 * controller it is given. The first field whose name matches ends the search, even when it holds
 * nothing.
 */
#include "app/WidgetNames.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "screens/IdLevel.h"
#include "screens/UIController.h"

namespace {

using FieldReader = std::function<eg::GameObject*(const UIController&)>;

// Keeps a pointer to the member, not the field's value, so each call sees what the controller
// holds at that moment. Fields of different types all come out as game objects: a reference to an
// object gives that object, a component gives the object it belongs to.
template <class T>
FieldReader Read(eg::Ref<T> UIController::*field) {
  return [field](const UIController& c) -> eg::GameObject* {
    T* target = (c.*field).Get();
    if (!target) return nullptr;
    if constexpr (std::is_same_v<T, eg::GameObject>)
      return target;
    else
      return &target->gameObject();
  };
}

// The field's own spelling becomes its script name, so renaming a controller field changes the
// name scripts must use.
#define EG_WIDGET(field) \
  { #field, Read(&UIController::field) }

// Grows as the screens gain fields.
const std::vector<std::pair<std::string_view, FieldReader>>& Fields() {
  // Built on the first call and kept for the whole run. The names are views of string literals, so
  // they stay valid as long as the program does.
  static const std::vector<std::pair<std::string_view, FieldReader>> fields = {
      EG_WIDGET(levelText),
      EG_WIDGET(upCurtain),
      EG_WIDGET(downCurtain),
      EG_WIDGET(levelTextInChangingScreen),
      EG_WIDGET(levelInChangingScreen),
      EG_WIDGET(levelInLevelEnd),
      EG_WIDGET(titleText_1_End),
      EG_WIDGET(titleText_2_End),
      EG_WIDGET(completeText),
      EG_WIDGET(congratText),
      EG_WIDGET(gameOverText1),
      EG_WIDGET(gameOverText2),
      EG_WIDGET(debugImageLeft),
      EG_WIDGET(debugImageRight),
      EG_WIDGET(playerLifeText),
      EG_WIDGET(enemy1CountText),
      EG_WIDGET(enemy2CountText),
      EG_WIDGET(enemy3CountText),
      EG_WIDGET(enemy4CountText),
      EG_WIDGET(score),
      EG_WIDGET(highScore),
      EG_WIDGET(leftControll),
      EG_WIDGET(rightControll),
      EG_WIDGET(blackScreenLeftControll),
      EG_WIDGET(blackScreenRightControll),
      EG_WIDGET(moveJoyStick),
      EG_WIDGET(btnNextLevel),
      EG_WIDGET(btnRestart),
      EG_WIDGET(btnHome),
      EG_WIDGET(btnVolumeOn),
      EG_WIDGET(btnVolumeOff),
      EG_WIDGET(btnVibrateOn),
      EG_WIDGET(btnVibrateOff),
      EG_WIDGET(btnStart),
      EG_WIDGET(btnSetting),
      EG_WIDGET(btnTutorial),
      EG_WIDGET(btnBack),
      EG_WIDGET(btnHomeInPause),
      EG_WIDGET(btnResume),
      EG_WIDGET(btnBackToMenu),
      EG_WIDGET(pnSetting),
      EG_WIDGET(btnInitPreLevels),
      EG_WIDGET(btnInitNexLevels),
      EG_WIDGET(btnEndGame),
      EG_WIDGET(btnRate),
      EG_WIDGET(btnLeaderBoard),
      EG_WIDGET(logoGame),
      EG_WIDGET(startBG),
      EG_WIDGET(blockingLayerImg),
      EG_WIDGET(enemy1KilledText),
      EG_WIDGET(enemy2KilledText),
      EG_WIDGET(enemy3KilledText),
      EG_WIDGET(enemy4KilledText),
      EG_WIDGET(enemy1KilledScoreText),
      EG_WIDGET(enemy2KilledScoreText),
      EG_WIDGET(enemy3KilledScoreText),
      EG_WIDGET(enemy4KilledScoreText),
      EG_WIDGET(totalEnemyKilledText),
      EG_WIDGET(LRcontroller),
      EG_WIDGET(levelChoosingText),
      EG_WIDGET(levelChoosingPanel),
      EG_WIDGET(itemImg),
      EG_WIDGET(firstTutorialImg),
      EG_WIDGET(secondtTutorialImg),
      EG_WIDGET(pageNumb),
      EG_WIDGET(itemName),
      EG_WIDGET(sensitivityText),
      EG_WIDGET(btnShoot),
      EG_WIDGET(btnPause),
      EG_WIDGET(btnExitTutorial),
  };
  return fields;
}

#undef EG_WIDGET

// The level select builds one page of buttons at a time; only those are found.
eg::GameObject* FindLevelButton(const eg::Scene& scene, std::string_view number) {
  // Numbers are compared as text: "level:7" finds id 7, but "level:07" does not, because the id is
  // written out as "7".
  for (eg::GameObject* button : scene.FindGameObjectsWithTag("LevelPanel"))
    if (const auto* id = button->GetComponent<IdLevel>();
        id && std::to_string(id->id_Level) == number)
      return button;
  return nullptr;
}

}  // namespace

eg::GameObject* FindWidget(const eg::Scene& scene, std::string_view name) {
  constexpr std::string_view kLevel = "level:";
  // A name with this prefix is settled here. If no built button matches, the result is null, and
  // neither the fields nor the scene are tried.
  if (name.starts_with(kLevel)) return FindLevelButton(scene, name.substr(kLevel.size()));
  if (const UIController* c = UIController::instance)
    for (const auto& [field, read] : Fields())
      if (field == name) return read(*c);
  // Reached when no field has the name, and also when there is no controller at all.
  return scene.Find(name);
}

std::vector<std::string_view> WidgetFieldNames() {
  std::vector<std::string_view> names;
  for (const auto& [field, read] : Fields()) names.push_back(field);
  return names;
}
