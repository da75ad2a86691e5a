#pragma once
// Every name the game's code plays or stops, spelled as the code spells it (the calls of
// AudioController::Play / Stop / PlaySound and the upgrade table's sounds), in the order the
// sound list keeps them.

#include <string_view>
#include <vector>

inline const std::vector<std::string_view> kSoundNamesInCode = {
    "startgame",    "menuMusic",   "menuMusic2", "victory",    "lose",    "gameover",
    "explode",      "impact",      "collect",    "bombeffect", "freeze",  "shieldeffect",
    "shoveleffect", "upgrade2",    "upgrade3",   "timeeffect", "warning", "finalwarning",
    "click",        "buttonstart", "ready",      "airplane",   "smoke"};
