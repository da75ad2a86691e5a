/*
 * Clears the listed cells once per level object, on whichever comes first: Awake with player 2
 * already in, or a call to Open, directly or through OpenOn.
 */
#include "game/SecondPlayerWay.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TileLayer.h"
#include "game/GameController.h"

void SecondPlayerWay::Awake() {
  const GameController* gc = GameController::instance;
  if (gc && gc->players.twoIn()) Open();
}

void SecondPlayerWay::Open() {
  if (open_) return;
  open_ = true;
  // Clearing a tile takes its shape out of the world and marks it for the renderer's redraw.
  for (eg::TileLayer* layer : gameObject().GetComponentsInChildren<eg::TileLayer>(true)) {
    for (const eg::TileCell& cell : cells) layer->ClearTile(cell.col, cell.row);
  }
  if (const GameController* gc = GameController::instance) {
    // The scope has to stay alive across the Record call, since a record carries player 2's number
    // only while it exists.
    SeatTrace scope(scene().trace, gc->players.two);
    scene().trace.Record("way.open", {{"cells", cells.size()}});
  }
}

void SecondPlayerWay::OpenOn(eg::GameObject* level) {
  if (!level) return;
  if (SecondPlayerWay* way = level->GetComponent<SecondPlayerWay>()) way->Open();
}
