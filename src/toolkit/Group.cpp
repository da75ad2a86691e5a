/*
 * Switches the set by exact name; without a match, everything ends inactive.
 */
#include "toolkit/Group.h"

void Group::Show(std::string_view name) const {
  for (const eg::Ref<eg::GameObject>& ref : enemyImagesObjects)
    if (eg::GameObject* object = ref.Get()) object->SetActive(object->name == name);
}
