# The browser platform's libraries, for a configure through emcmake.
#
# The C libraries come from the prefix scripts/setup-web builds (SNIPFALL_WEB_PREFIX, default
# build/web-prefix/current); the header-only ones are the machine's own Debian headers, linked
# into that prefix's include folder. Their CMake package files on the machine describe desktop
# builds (spdlog's shared library, the host's include folder), so here each one is a small
# target of our own, and the desktop's find_package calls find these instead.

set(SNIPFALL_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-prefix/current"
    CACHE PATH "The library prefix scripts/setup-web builds")
get_filename_component(SNIPFALL_WEB_PREFIX "${SNIPFALL_WEB_PREFIX}" REALPATH)
if(NOT EXISTS "${SNIPFALL_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "No browser library prefix at ${SNIPFALL_WEB_PREFIX}: run scripts/setup-web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${SNIPFALL_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${SNIPFALL_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${SNIPFALL_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Exceptions are part of the game's error handling (a broken scene file ends with its message).
# WebAssembly's own exceptions rather than emscripten's JavaScript ones: those route every call
# that may unwind through a JavaScript wrapper, which cost the game's own code a third of its time.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# WebAssembly's SIMD lets the compiler vectorise the game's vector maths, as SSE2 does natively.
add_compile_options(-msimd128)

set(_packages "${CMAKE_BINARY_DIR}/browser-packages")
# snipfall_browser_package(<package> <target> [definitions...]): a config file that makes <target>
# an interface target on the prefix's headers.
function(snipfall_browser_package package target)
  set(body "if(NOT TARGET ${target})\n  add_library(${target} INTERFACE IMPORTED)\n")
  string(APPEND body "  set_target_properties(${target} PROPERTIES\n")
  string(APPEND body "    INTERFACE_INCLUDE_DIRECTORIES \"${SNIPFALL_WEB_PREFIX}/include\"")
  if(ARGN)
    string(APPEND body "\n    INTERFACE_COMPILE_DEFINITIONS \"${ARGN}\"")
  endif()
  string(APPEND body ")\nendif()\nset(${package}_FOUND TRUE)\n")
  file(WRITE "${_packages}/${package}/${package}Config.cmake" "${body}")
  set(${package}_DIR "${_packages}/${package}" CACHE PATH "" FORCE)
endfunction()

snipfall_browser_package(fmt fmt::fmt FMT_HEADER_ONLY)
snipfall_browser_package(spdlog spdlog::spdlog "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
snipfall_browser_package(nlohmann_json nlohmann_json::nlohmann_json)
snipfall_browser_package(CLI11 CLI11::CLI11)

# Bullet's own package file is found through pkg-config in the prefix; SQLite has no package
# file, so it gets one too.
if(NOT TARGET SQLite::SQLite3)
  add_library(SQLite::SQLite3 STATIC IMPORTED)
  set_target_properties(SQLite::SQLite3 PROPERTIES
    IMPORTED_LOCATION "${SNIPFALL_WEB_PREFIX}/lib/libsqlite3.a"
    INTERFACE_INCLUDE_DIRECTORIES "${SNIPFALL_WEB_PREFIX}/include")
endif()
set(SQLite3_FOUND TRUE)

# The prefix holds SDL's libraries as static ones only; the game links them by their usual names.
# Emscripten's own sysroot has an SDL2 package file too, one that asks for its download ports.
set(SDL2_DIR "${SNIPFALL_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
find_package(SDL2 REQUIRED)
foreach(lib SDL2_mixer SDL2_ttf)
  find_package(${lib} REQUIRED)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
