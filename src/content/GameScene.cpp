#include "content/GameScene.h"

#include "content/SoundContent.h"
#include "engine/Scene.h"
#include "game/GameData.h"

void BuildGameScene(eg::Scene& scene) {
  scene.CreateObject("GameData").AddComponent<GameData>();
  AddAudioController(scene);
}
