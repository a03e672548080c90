# The installed layout (Debian and freedesktop) and the Debian package.
#
#   cmake --install <build> --prefix <dir>   lays the game out under <dir>
#   cpack -G DEB --config <build>/CPackConfig.cmake   builds the package (./package does both)
#
# The executable finds its assets at <exe>/../share/snipfall/assets, so the prefix can move.

include(GNUInstallDirs)

# Installing (and so packaging) needs the game, not the tests and tools: `make install` and cpack
# would otherwise build every target first. Build the snipfall target before installing.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(SNIPFALL_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(SNIPFALL_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS snipfall RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/snipfall/assets
        PATTERN fonts EXCLUDE)
# The font stays Debian's own (fonts-dejavu-core): the package links to it instead of carrying a
# second copy. The link is relative, as Debian wants within /usr.
file(MAKE_DIRECTORY ${SNIPFALL_PACKAGING_OUT}/fonts)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  file(CREATE_LINK ../../../fonts/truetype/dejavu/${font} ${SNIPFALL_PACKAGING_OUT}/fonts/${font} SYMBOLIC)
  install(FILES ${SNIPFALL_PACKAGING_OUT}/fonts/${font} DESTINATION share/snipfall/assets/fonts)
endforeach()
install(FILES ${SNIPFALL_PACKAGING_DIR}/snipfall.desktop DESTINATION share/applications)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${SNIPFALL_PACKAGING_DIR}/icons/${size}x${size}/snipfall.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${SNIPFALL_PACKAGING_DIR}/icons/snipfall.svg
        DESTINATION share/icons/hicolor/scalable/apps)

# Files that carry the version are made at configure time; Debian wants the manual page and the
# changelog compressed with gzip -9n (no name, no time stamp), so the package is reproducible.
configure_file(${SNIPFALL_PACKAGING_DIR}/snipfall.metainfo.xml
               ${SNIPFALL_PACKAGING_OUT}/snipfall.metainfo.xml @ONLY)
configure_file(${SNIPFALL_PACKAGING_DIR}/snipfall.6 ${SNIPFALL_PACKAGING_OUT}/snipfall.6 @ONLY)
configure_file(${SNIPFALL_PACKAGING_DIR}/changelog.in ${SNIPFALL_PACKAGING_OUT}/changelog @ONLY)
find_program(SNIPFALL_GZIP gzip REQUIRED)
foreach(file snipfall.6 changelog)
  execute_process(COMMAND ${SNIPFALL_GZIP} -9nkf ${SNIPFALL_PACKAGING_OUT}/${file}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${SNIPFALL_PACKAGING_OUT}/snipfall.metainfo.xml DESTINATION share/metainfo)
install(FILES ${SNIPFALL_PACKAGING_OUT}/snipfall.6.gz DESTINATION share/man/man6)
install(FILES ${SNIPFALL_PACKAGING_DIR}/copyright ${SNIPFALL_PACKAGING_OUT}/changelog.gz
        DESTINATION share/doc/snipfall)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME snipfall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Snipfall developers")
set(CPACK_PACKAGE_CONTACT "The Snipfall developers <developers@snipfall.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics puzzle game: cut the ropes, land the figure")
set(CPACK_PACKAGE_DESCRIPTION "A ragdoll hangs from ropes. Drag the mouse or a finger across the ropes to
cut them; free ropes hook the figure when it swings near. Land the figure
on a tower to win the level and earn coins; if it falls into the death
zone, try again. Fifteen hand-made levels, each proven winnable, and
saved progress.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from the shared libraries the executable links (dpkg-shlibdeps), not a hand list.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
