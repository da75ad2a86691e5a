#include "toolkit/Countdowns.h"

#include <memory>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "toolkit/F.h"

Countdown& Countdowns::IntRUp(eg::Component& caller, IntSmooth::VoidInt function, float startFloat,
                              float destinationFloat, float initialCountdown) {
  Countdown& countdown = caller.gameObject().AddComponent<Countdown>();
  auto smooth = std::make_shared<IntSmooth>();
  smooth->SetAttributes(std::move(function), startFloat, destinationFloat,
                        [](float value) { return F::Roundup(value); });
  return countdown.SetSmoothCountdownAttributes(std::move(smooth), initialCountdown, false);
}

void Countdowns::Destroy(const eg::Ref<Countdown>& countdown) {
  Countdown* alive = countdown.Get();
  if (!alive || alive->destroying()) return;
  alive->scene().Destroy(alive);
}
