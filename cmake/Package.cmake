# `cpack` (or `cpack -G DEB` in the build folder) makes a Debian package of the install rules.
set(EG_PACKAGE_CONTACT "The Eagle Guard developers <eagleguard@example.org>"
    CACHE STRING "Maintainer named in the packages")

set(CPACK_PACKAGE_NAME eagleguard)
set(CPACK_PACKAGE_VENDOR "The Eagle Guard developers")
set(CPACK_PACKAGE_CONTACT ${EG_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D tank battle: guard the eagle, stop the tanks")
set(CPACK_PACKAGE_DESCRIPTION
    "You drive one tank over a battlefield of brick and steel, guard the eagle base\n\
and hold off waves of enemy tanks over 99 levels.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Libraries the binary links come from dpkg-shlibdeps; the font, SDL_ttf (for texts the pack
# lacks) and SDL_image (for screenshots) are opened at run time, so they are named here and the
# two lists are joined.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-ttf-2.0-0, libsdl2-image-2.0-0")
include(CPack)

# Builds the .deb, unpacks it into an empty root, validates it and plays from there.
add_test(NAME DebPackage
         COMMAND ${CMAKE_SOURCE_DIR}/packaging/check-installed.sh deb ${CMAKE_BINARY_DIR}
                 ${EG_APP_ID} ${PROJECT_VERSION} ${EG_ICON_SIZES})
# cpack runs the build tool in the build folder, like the layer probes.
set_tests_properties(DebPackage PROPERTIES RESOURCE_LOCK eg_build_tree)
