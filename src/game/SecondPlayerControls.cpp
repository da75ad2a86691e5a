/*
 * Turns one key into two actions by the state of the game: before player 2 is in it joins them,
 * after that it fires their gun, and both only while BattleOn holds.
 */
#include "game/SecondPlayerControls.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameController.h"

void SecondPlayerControls::Update() {
  if (!scene().input.GetKeyDown(eg::Key::SecondFire)) return;
  GameController* gc = GameController::instance;
  if (!gc || !BattleOn(scene())) return;
  if (gc->players.twoIn())
    gc->players.Fire(gc->players.two);
  else
    gc->players.Join(true);
}

bool SecondPlayerControls::BattleOn(const eg::Scene& scene) {
  const GameController* gc = GameController::instance;
  // A time scale of 0 counts as no battle even in PLAY, so a press then neither joins nor fires.
  if (!gc || gc->stateGame != GameController::state::PLAY || scene.time.timeScale <= 0)
    return false;
  const eg::GameObject* controls = scene.Find("UIE - ControlllerButtons");
  const eg::CanvasGroup* group = controls ? controls->GetComponent<eg::CanvasGroup>() : nullptr;
  return group && eg::CanvasGroup::StateFor(group->transform()).interactable;
}
