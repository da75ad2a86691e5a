#pragma once
// SDL's companion libraries that the game opens when it first needs them instead of linking
// them: linked, each loads with its own dependencies before the first frame.

#include <string>

namespace eg::sdl {

/// Opens the companion library `name` ("SDL2_image") under the file name this
/// platform gives it. Null, with SDL's error set, when it is not there. It stays loaded.
[[nodiscard]] void* OpenSdlCompanion(const std::string& name);

}  // namespace eg::sdl
