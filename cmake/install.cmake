# Installed like any Linux program. The programs go to bin/, the assets to share/powerspire/, the HTTP
# module to lib/powerspire/; the programs find both from their own folder (platform/files/
# program_dir.h), so an installed tree names no build or source folder. Beside them: the desktop
# entry, the icons, the AppStream metainfo, man pages made from --help (when help2man is there) and
# the licences. `cpack -G DEB` packs the same tree as a .deb.

set(POWERSPIRE_APP_ID com.powerspire.game)
set(POWERSPIRE_HOMEPAGE_URL "https://example.com/powerspire" CACHE STRING
    "The game's home page (the metainfo's screenshots are below it, in screenshots/)")
set(POWERSPIRE_MAINTAINER "The Powerspire developers <maintainers@users.noreply.c-seed-09913a38.example>"
    CACHE STRING "Who answers for the package")
set(POWERSPIRE_RELEASE_DATE "2027-01-04" CACHE STRING "Date of this version's release (metainfo)")
set(POWERSPIRE_PROGRAMS powerspire powerspire-levels powerspire-level-solver powerspire-services)

install(TARGETS ${POWERSPIRE_PROGRAMS} RUNTIME DESTINATION bin)
install(TARGETS powerspire_http LIBRARY DESTINATION lib/powerspire)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/powerspire)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${packaging}/${POWERSPIRE_APP_ID}.desktop DESTINATION share/applications)
configure_file(${packaging}/${POWERSPIRE_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${POWERSPIRE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${POWERSPIRE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${packaging}/icons/powerspire-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${POWERSPIRE_APP_ID}.png)
endforeach()
install(FILES ${packaging}/copyright ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/powerspire)
# The package's changelog (Debian's format, packaging/changelog), compressed as Debian keeps it.
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${packaging}/changelog ${changelog}
  DEPENDS ${packaging}/changelog COMMENT "Package changelog" VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION share/doc/powerspire)

# Man pages from each program's --help and --version: the game in section 6, the tools in 1;
# packaging/man/<program>.h2m adds sections help2man cannot read from --help (files, environment).
find_program(POWERSPIRE_HELP2MAN help2man)
if(POWERSPIRE_HELP2MAN)
  set(pages)
  set(summary_powerspire "number-tower puzzle game")
  set(summary_powerspire-levels "check, rate, chart and generate Powerspire's level catalog")
  set(summary_powerspire-level-solver "solve Powerspire's levels with the game's rules")
  set(summary_powerspire-services "local stand-ins for Powerspire's remote services and event collector")
  foreach(program ${POWERSPIRE_PROGRAMS})
    set(section 1)
    if(program STREQUAL "powerspire")
      set(section 6)
    endif()
    set(page ${PROJECT_BINARY_DIR}/man/${program}.${section}.gz)
    set(include ${packaging}/man/${program}.h2m)
    set(depends ${program})
    if(EXISTS ${include})
      list(APPEND depends ${include})
    endif()
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND sh -c "\"$1\" --no-info --section=$2 --name=\"$3\" --opt-include=\"$6\" \"$4\" | gzip -9n > \"$5\""
              sh ${POWERSPIRE_HELP2MAN} ${section} "${summary_${program}}" $<TARGET_FILE:${program}> ${page}
              ${include}
      DEPENDS ${depends} COMMENT "Man page ${program}(${section})" VERBATIM)
    install(FILES ${page} DESTINATION share/man/man${section})
    list(APPEND pages ${page})
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${pages})
else()
  message(STATUS "help2man not found: no man pages (install the package help2man)")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME powerspire)
set(CPACK_PACKAGE_VENDOR "The Powerspire developers")
set(CPACK_PACKAGE_CONTACT "${POWERSPIRE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number-tower puzzle game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${POWERSPIRE_HOMEPAGE_URL}")
# The libraries come from what the programs and the module link (dpkg-shlibdeps); the fonts and the
# link opener are found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-lato, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# The summary above is the first line; CPack indents these lines and marks the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A hero carries a power number: drag it onto a floor of the enemy tower and
it meets what stands there, each enemy, trap or weapon adding, taking away,
multiplying, dividing or taking a root of its power. 300 levels, a victory
wheel, a lucky spin, a shop, challenges and a castle idle mode.

Also holds the designers' tools: powerspire-levels, powerspire-level-solver
and powerspire-services.")
include(CPack)

# An install into an empty prefix runs by itself: the programs keep their conventions, nothing names
# the checkout, and the game plays, saves, fetches and draws from an empty folder.
if(POWERSPIRE_TESTS)
  add_test(NAME Install.IntoAnEmptyPrefixRunsAlone
    COMMAND sh -c "rm -rf \"$2\" && \"$3\" --install \"$1\" --prefix \"$2\" >/dev/null && \"$4\" \"$2\""
            sh ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}/install-test ${CMAKE_COMMAND}
            ${PROJECT_SOURCE_DIR}/scripts/check-installed.sh)
  add_test(NAME Install.DesktopEntryAndMetainfoValidate
    COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/validate-desktop-files.sh ${packaging}/${POWERSPIRE_APP_ID}.desktop
            ${PROJECT_BINARY_DIR}/packaging/${POWERSPIRE_APP_ID}.metainfo.xml)
endif()
