# Where the game's files go when installed, and how the binary finds them again.
include(GNUInstallDirs)

set(EG_APP_ID org.eagleguard.EagleGuard)
set(EG_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/eagleguard)

# --version prints the project's version.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/AppOptions.cpp APPEND
             PROPERTY COMPILE_DEFINITIONS EG_VERSION="${PROJECT_VERSION}")

# Debian's policy puts a game's binary in games/ (on Debian's PATH); bin/ gets a relative link
# to it, so a plain install under any prefix is found on a user's PATH too.
set(EG_GAMES_DESTINATION games)
set(eg_games_dir ${CMAKE_INSTALL_PREFIX}/${EG_GAMES_DESTINATION})

# The binary looks for its data relative to itself, so any install prefix works.
file(RELATIVE_PATH eg_assets_from_bin ${eg_games_dir} ${CMAKE_INSTALL_FULL_DATADIR}/eagleguard)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/AssetFolder.cpp APPEND
             PROPERTY COMPILE_DEFINITIONS EG_INSTALLED_ASSETS="${eg_assets_from_bin}")

# In a build folder the binary finds the source tree's assets through this link.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets COPY_ON_ERROR SYMBOLIC)

# The day this version is released, for the software centre's release list.
set(EG_RELEASE_DATE 2026-12-24)
set(EG_ICON_SIZES 16 32 48 64 128 256)

# Icons are painted from the game's atlas at build time, so they follow the art and no picture
# is kept twice in the repository.
set(eg_icon_dir ${CMAKE_BINARY_DIR}/icons/hicolor)
set(eg_icon_files)
set(eg_icon_args)
foreach(size ${EG_ICON_SIZES})
  list(APPEND eg_icon_files ${eg_icon_dir}/${size}x${size}/apps/${EG_APP_ID}.png)
  list(APPEND eg_icon_args --size ${size})
endforeach()
add_custom_command(OUTPUT ${eg_icon_files}
                   COMMAND eg_icon --out-dir ${eg_icon_dir} --name ${EG_APP_ID} ${eg_icon_args}
                   DEPENDS eg_icon COMMENT "Painting the application icons")
add_custom_target(eg_icons ALL DEPENDS ${eg_icon_files})

# The window's icon and class, compiled into the game: the same icon as the installed theme's,
# and the desktop file's id as the class, so a desktop matches the window to its entry.
set(eg_window_icon ${CMAKE_BINARY_DIR}/generated/BuiltIcon.h)
add_custom_command(OUTPUT ${eg_window_icon}
                   COMMAND eg_icon --pixels-header ${eg_window_icon} --pixels-size 64
                   DEPENDS eg_icon COMMENT "Painting the window's icon")
target_sources(eagleguard PRIVATE ${eg_window_icon})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/main.cpp APPEND
             PROPERTY COMPILE_DEFINITIONS EG_APP_ID="${EG_APP_ID}")

# The atlas too is painted at build time, into the file the game reads at start instead of
# painting. The id of that file is compiled into the game, which trusts no other (it paints
# then), so a file left by another build is never used.
set(eg_atlas_file ${CMAKE_BINARY_DIR}/atlas.egart)
set(eg_atlas_id_dir ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${eg_atlas_id_dir})
add_custom_command(OUTPUT ${eg_atlas_file} ${eg_atlas_id_dir}/BuiltAtlas.h
                   COMMAND eg_atlas --pack ${eg_atlas_file} --id-header ${eg_atlas_id_dir}/BuiltAtlas.h
                   DEPENDS eg_atlas COMMENT "Painting the art atlas")
target_sources(eagleguard PRIVATE ${eg_atlas_id_dir}/BuiltAtlas.h)
target_include_directories(eagleguard PRIVATE ${eg_atlas_id_dir})

# The texts of the title's first frames, drawn at build time with the SDL_ttf and font the game
# uses (EG_FONT), so the game's first frames open neither.
set(eg_text_pack ${CMAKE_BINARY_DIR}/texts.pack)
add_custom_command(OUTPUT ${eg_text_pack}
                   COMMAND eg_textpack --out ${eg_text_pack} --font ${EG_FONT}
                   DEPENDS eg_textpack ${EG_FONT} COMMENT "Drawing the first frames' texts")
add_custom_target(eg_texts ALL DEPENDS ${eg_text_pack})

configure_file(${CMAKE_SOURCE_DIR}/packaging/eagleguard.desktop.in
               ${CMAKE_BINARY_DIR}/packaging/${EG_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/eagleguard.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${EG_APP_ID}.metainfo.xml @ONLY)

install(TARGETS eagleguard RUNTIME DESTINATION ${EG_GAMES_DESTINATION})
# The link is made here and installed as it is, in a component of its own that the Debian
# package leaves out (see Package.cmake).
file(RELATIVE_PATH eg_link_target ${CMAKE_INSTALL_FULL_BINDIR} ${eg_games_dir}/eagleguard)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging/path)
file(CREATE_LINK ${eg_link_target} ${CMAKE_BINARY_DIR}/packaging/path/eagleguard SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/path/eagleguard DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT PathLink)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${EG_DATA_DESTINATION})
install(FILES ${eg_atlas_file} DESTINATION ${EG_DATA_DESTINATION})
install(FILES ${eg_text_pack} DESTINATION ${EG_DATA_DESTINATION})
install(DIRECTORY ${eg_icon_dir} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${EG_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${EG_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Installs into a fresh prefix, moves it, validates the desktop files and plays from there.
add_test(NAME InstalledLayout
         COMMAND ${CMAKE_SOURCE_DIR}/packaging/check-installed.sh install ${CMAKE_BINARY_DIR}
                 ${EG_APP_ID} ${PROJECT_VERSION} ${EG_ICON_SIZES})
