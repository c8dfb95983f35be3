# Installation, the Debian package (cpack -G DEB) and the hardening flags a
# Debian package is expected to be built with.
#
# One build folder serves two layouts:
# - `cmake --install <build> --prefix DIR` puts the programs in DIR/bin and
#   their data in DIR/share/veskarod (component "prefix");
# - `cpack -G DEB` lays them out as Debian does for games: /usr/games/veskarod
#   and /usr/games/veskarod-colony, the data in /usr/share/games/veskarod
#   (component "debian", which a plain install leaves out).
# Both take each program's manual page, desktop entry, icons and AppStream
# metadata, and the documents (component "common"). get_app_path finds the
# data in either layout.
include(GNUInstallDirs)

# The programs the package installs, each with its own <program>.6.in and
# <program>.desktop here and its icon from data-src/icon.
set(VESKAROD_PROGRAMS veskarod veskarod-colony)
# The colony's --brothers limit, as its command line sets it, for its manual
# page; the package check finds out whether the program agrees.
set(VESKAROD_COLONY_MAX_BROTHERS 100000)
# Its --benchmark limit on frames, likewise.
set(VESKAROD_COLONY_MAX_BENCHMARK_TICKS 1000000)
set(VESKAROD_SCREENSHOT_URL "" CACHE STRING
    "https address under which the pictures of docs/ are published; the AppStream metadata lists them as screenshots only when it is set")

set(packaging_src ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)

# The changelog records each released version, so its newest entry must be the
# project's version; its signature line names the package's maintainer.
file(STRINGS ${packaging_src}/changelog changelog_lines)
list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^veskarod \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry is not for version "
                      "${PROJECT_VERSION}; add one for it")
endif()
list(FILTER changelog_lines INCLUDE REGEX "^ -- ")
list(GET changelog_lines 0 changelog_signature)
string(REGEX REPLACE "^ -- ([^>]*>).*" "\\1" VESKAROD_MAINTAINER "${changelog_signature}")

# Debian ships manual pages and changelogs compressed, without a time stamp in
# the gzip header so that the package is reproducible.
set(docs ${packaging_out}/changelog)
foreach(program IN LISTS VESKAROD_PROGRAMS)
  configure_file(${packaging_src}/${program}.6.in ${packaging_out}/${program}.6 @ONLY)
  list(APPEND docs ${packaging_out}/${program}.6)
endforeach()
configure_file(${packaging_src}/changelog ${packaging_out}/changelog COPYONLY)
list(TRANSFORM docs APPEND .gz OUTPUT_VARIABLE compressed_docs)
add_custom_command(
  OUTPUT ${compressed_docs}
  COMMAND gzip -9nkf ${docs}
  DEPENDS ${docs}
  COMMENT "Compressing the manual pages and the changelog"
  VERBATIM)

# Each program's AppStream metadata, its releases read from the changelog.
set(metainfo_files)
foreach(component_id org.veskarod.veskarod org.veskarod.colony)
  set(metainfo ${packaging_out}/${component_id}.metainfo.xml)
  add_custom_command(
    OUTPUT ${metainfo}
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${packaging_src}/${component_id}.metainfo.xml.in
            -DOUTPUT=${metainfo} -DCHANGELOG=${packaging_src}/changelog
            -DSCREENSHOT_URL=${VESKAROD_SCREENSHOT_URL} -P ${PROJECT_SOURCE_DIR}/cmake/metainfo.cmake
    DEPENDS ${packaging_src}/${component_id}.metainfo.xml.in ${packaging_src}/changelog
            ${PROJECT_SOURCE_DIR}/cmake/metainfo.cmake
    COMMENT "Writing the AppStream metadata ${component_id}"
    VERBATIM)
  list(APPEND metainfo_files ${metainfo})
endforeach()
add_custom_target(veskarod_docs ALL DEPENDS ${compressed_docs} ${metainfo_files})

# The two layouts of the program and its data: component, binary folder, data
# folder under the data root.
foreach(layout "prefix;${CMAKE_INSTALL_BINDIR};veskarod" "debian;games;games/veskarod")
  list(GET layout 0 component)
  list(GET layout 1 binary_dir)
  list(GET layout 2 data_dir)
  set(only_by_name)
  if(component STREQUAL "debian")
    set(only_by_name EXCLUDE_FROM_ALL)
  endif()
  install(TARGETS ${VESKAROD_PROGRAMS} RUNTIME DESTINATION ${binary_dir} COMPONENT ${component} ${only_by_name})
  install(FILES ${VESKAROD_APP_DIR}/quorvel_12x12.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/${data_dir} COMPONENT ${component} ${only_by_name})
  install(DIRECTORY ${VESKAROD_APP_DIR}/data
          DESTINATION ${CMAKE_INSTALL_DATADIR}/${data_dir} COMPONENT ${component} ${only_by_name})
endforeach()

foreach(program IN LISTS VESKAROD_PROGRAMS)
  install(FILES ${packaging_out}/${program}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
          COMPONENT common)
  install(FILES ${packaging_src}/${program}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT common)
endforeach()
install(FILES ${metainfo_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT common)
install(DIRECTORY ${VESKAROD_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        COMPONENT common)
install(FILES ${packaging_src}/copyright ${packaging_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT common)

# Hardening: stack protection, fortified libc calls (they need optimisation)
# and a read-only relocation table resolved at start. Left out of the
# sanitizer builds, whose run-times do this checking their own way.
if(NOT VESKAROD_SANITIZE AND NOT VESKAROD_TSAN)
  foreach(target ${VESKAROD_PROGRAMS} veskarod_core)
    target_compile_options(${target} PRIVATE
      -fstack-protector-strong -fstack-clash-protection -fcf-protection
      $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
  endforeach()
  foreach(program IN LISTS VESKAROD_PROGRAMS)
    target_link_options(${program} PRIVATE LINKER:-z,relro LINKER:-z,now)
  endforeach()
endif()

# The Debian package: veskarod_<version>_amd64.deb, the "common" and "debian"
# components under /usr, stripped, its library dependencies found by
# dpkg-shlibdeps from the binary.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veskarod)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time tile game of riddles and buried artefacts")
# Lines of the long description are kept within Debian's 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Walk the grounds of a monastery, drawn in code page 437 tiles in a window"
  "of 75 by 52 cells. Bump into the clue givers to read their riddles, and"
  "dig where the riddles send you to find the five buried artefacts."
  ""
  "Walking wears the grass down to mud, and every run differs from the last."
  "The game is played with the arrow keys and two letter keys, and keeps"
  "nothing between runs."
  ""
  "The package also holds veskarod-colony, the same monastery as a colony:"
  "its brothers build the walls, floors, rooms and furnishings that the"
  "player orders with the mouse, at a pace that can be paused or sped up.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};common;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VESKAROD_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
