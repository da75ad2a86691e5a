/*
 * Turns raw progress into an eased value: inOutType picks the form, easingType the curve, and the
 * subclass receives the result through DOExecute.
 */
#include "toolkit/Smooth.h"

void Smooth::DefaultAttributes() {
  inOutType = Easing::InOutType::Out;
  easingType = Easing::EasingType::Quadratic_3;
}

void Smooth::Execute(float percent) {
  float eased = 0;
  switch (inOutType) {
    case Easing::InOutType::In:
      eased = Easing::EaseIn(percent, easingType);
      break;
    case Easing::InOutType::Out:
      eased = Easing::EaseOut(percent, easingType);
      break;
    default:
      // InOut and any value outside the enumeration.
      eased = Easing::EaseInOut(percent, easingType);
      break;
  }
  DOExecute(eased);
}
