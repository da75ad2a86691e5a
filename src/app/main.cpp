/*
 * Ends with the parser's exit code if it gives one, otherwise runs the game.
 */
#include "BuiltAtlas.h"
#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  AppOptions options;
  if (auto exitCode = options.Parse(argc, argv)) return *exitCode;
  options.atlasId = kBuiltAtlasId;
  return GameApp(std::move(options)).Run();
}
