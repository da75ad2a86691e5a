# Proof that the layers hold. Each probe is one source built like a file of a library: it
# includes one of that library's own headers, then one from a layer the library must not see.
# Its test builds it and passes only when the compiler reports that second header not found.
# Probes, the package test and anything else that runs the build tool share one lock, since
# two builds at once in one folder would race.
set(eg_probe_dir ${CMAKE_BINARY_DIR}/layer-probes)

function(eg_layer_probe library own higher)
  string(REGEX REPLACE "[/.]" "_" tag ${higher})
  set(probe probe_${library}_${tag})
  file(CONFIGURE OUTPUT ${eg_probe_dir}/${probe}.cpp
       CONTENT "#include \"${own}\"\n#include \"${higher}\"\n")
  add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${eg_probe_dir}/${probe}.cpp)
  target_link_libraries(${probe} PRIVATE ${library})
  add_test(NAME LayerProbe.${library}.${tag}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${probe})
  string(REPLACE "." "\\." pattern ${higher})
  # GCC: "x.h: No such file or directory"; clang: "'x.h' file not found".
  set_tests_properties(LayerProbe.${library}.${tag} PROPERTIES
                       PASS_REGULAR_EXPRESSION "${pattern}'?:? (No such file or directory|file not found)"
                       RESOURCE_LOCK eg_build_tree)
endfunction()

#              library          its own header             a header it must not see
eg_layer_probe(eg_engine        engine/Log.h               game/GameController.h)
eg_layer_probe(eg_engine        engine/Log.h               toolkit/Easing.h)
eg_layer_probe(eg_engine        engine/Log.h               platform/sdl/SdlWindow.h)
eg_layer_probe(eg_platform_sdl  platform/sdl/SdlWindow.h   game/GameController.h)
eg_layer_probe(eg_toolkit       toolkit/Easing.h           game/GameController.h)
eg_layer_probe(eg_toolkit       toolkit/Easing.h           services/SqliteStore.h)
eg_layer_probe(eg_services      services/SqliteStore.h     screens/UIController.h)
eg_layer_probe(eg_assets        assets/SpriteSet.h         content/GameScene.h)
eg_layer_probe(eg_assets        assets/SpriteSet.h         game/GameController.h)
eg_layer_probe(eg_battle        game/GameController.h      items/BombItem.h)
eg_layer_probe(eg_battle        game/GameController.h      bot/AutoPilot.h)
eg_layer_probe(eg_items         items/BombItem.h           content/GameScene.h)
eg_layer_probe(eg_bot           bot/AutoPilot.h            content/GameScene.h)
eg_layer_probe(eg_content       content/GameScene.h        app/GameApp.h)

# A quoted include is looked up next to the including file first, so "../game/X.h" would step
# past the include folders; the script forbids that, and SDL outside platform/sdl and app.
add_test(NAME IncludePaths COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-includes.sh)
