# Where the game's files go when installed, and how the binary finds them again.
include(GNUInstallDirs)

set(EG_APP_ID org.eagleguard.EagleGuard)
set(EG_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/eagleguard)

# --version prints the project's version.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/AppOptions.cpp APPEND
             PROPERTY COMPILE_DEFINITIONS EG_VERSION="${PROJECT_VERSION}")

# The binary looks for its data relative to itself, so any install prefix works.
file(RELATIVE_PATH eg_assets_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/eagleguard)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/AssetFolder.cpp APPEND
             PROPERTY COMPILE_DEFINITIONS EG_INSTALLED_ASSETS="${eg_assets_from_bin}")

# In a build folder the binary finds the source tree's assets through this link.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets COPY_ON_ERROR SYMBOLIC)
