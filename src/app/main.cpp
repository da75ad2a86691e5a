#include <cstdlib>  // defines __GLIBC__ on glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures and sounds come and go in blocks of megabytes. A fixed threshold keeps each in
  // pages of its own, given back when freed (glibc would raise it after the first such free
  // and keep later ones in its heap), and one arena serves the few threads we run.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_ARENA_MAX, 1);
#endif
  AppOptions options;
  if (auto exitCode = options.Parse(argc, argv)) return *exitCode;
  return GameApp(std::move(options)).Run();
}
