# `cpack` (or `cpack -G DEB` in the build folder) makes a Debian package of the install rules.
set(EG_PACKAGE_CONTACT "The Eagle Guard developers <eagleguard@example.org>"
    CACHE STRING "Maintainer named in the packages")

set(EG_DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/eagleguard)

# Days since 1970-01-01 of a YYYY-MM-DD date (the civil calendar's day count), for the
# release date in the changelog and the manual page, so both are the same in every build.
function(eg_days_since_epoch date out)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" ok "${date}")
  if(NOT ok)
    message(FATAL_ERROR "release date ${date} is not YYYY-MM-DD")
  endif()
  math(EXPR y "${CMAKE_MATCH_1}")
  math(EXPR m "1${CMAKE_MATCH_2} - 100")
  math(EXPR d "1${CMAKE_MATCH_3} - 100")
  # The year starts in March, so the leap day is the year's last.
  if(m LESS_EQUAL 2)
    math(EXPR y "${y} - 1")
    math(EXPR m "${m} + 9")
  else()
    math(EXPR m "${m} - 3")
  endif()
  math(EXPR days "${y} * 365 + ${y} / 4 - ${y} / 100 + ${y} / 400 + (153 * ${m} + 2) / 5 + ${d} - 1 - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

eg_days_since_epoch(${EG_RELEASE_DATE} eg_release_days)
math(EXPR eg_release_epoch "${eg_release_days} * 86400")
math(EXPR eg_weekday "(${eg_release_days} + 4) % 7")
string(SUBSTRING ${EG_RELEASE_DATE} 0 4 eg_year)
string(SUBSTRING ${EG_RELEASE_DATE} 5 2 eg_month)
string(SUBSTRING ${EG_RELEASE_DATE} 8 2 eg_day)
math(EXPR eg_month "1${eg_month} - 101")
set(eg_weekdays Sun Mon Tue Wed Thu Fri Sat)
set(eg_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET eg_weekdays ${eg_weekday} eg_weekday)
list(GET eg_months ${eg_month} eg_month)
set(EG_RELEASE_DATE_RFC2822 "${eg_weekday}, ${eg_day} ${eg_month} ${eg_year} 00:00:00 +0000")

# What Debian asks of every package: the licence in its machine-readable form, the changelog
# and a manual page, the last two compressed the way Debian compresses them.
set(eg_doc_dir ${CMAKE_BINARY_DIR}/packaging/doc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${eg_doc_dir}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${eg_doc_dir}/changelog @ONLY)
add_custom_command(OUTPUT ${eg_doc_dir}/changelog.gz
                   COMMAND gzip -9n -c ${eg_doc_dir}/changelog > ${eg_doc_dir}/changelog.gz
                   DEPENDS ${eg_doc_dir}/changelog COMMENT "Compressing the changelog")
set(eg_doc_files ${eg_doc_dir}/changelog.gz)
install(FILES ${eg_doc_dir}/copyright ${eg_doc_dir}/changelog.gz DESTINATION ${EG_DOC_DESTINATION})

# The manual page is the binary's own --help, so the two never disagree.
find_program(EG_HELP2MAN help2man)
if(EG_HELP2MAN)
  set(eg_man ${CMAKE_BINARY_DIR}/packaging/man/eagleguard.6)
  add_custom_command(OUTPUT ${eg_man}.gz
                     COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${eg_release_epoch}
                             ${EG_HELP2MAN} --no-info --section 6 --output ${eg_man}
                             --name "2D tank battle: guard the eagle, stop the tanks"
                             $<TARGET_FILE:eagleguard>
                     COMMAND gzip -9n -f ${eg_man}
                     DEPENDS eagleguard COMMENT "Writing the manual page from --help")
  list(APPEND eg_doc_files ${eg_man}.gz)
  install(FILES ${eg_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man not found: no manual page is made or installed")
endif()
add_custom_target(eg_docs ALL DEPENDS ${eg_doc_files})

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
# Debian's PATH holds /usr/games, so the package leaves out the link in /usr/bin: it takes the
# default component only, everything but that link.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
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
