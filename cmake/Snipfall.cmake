# Build helpers shared by every folder.
#
# Each source folder is one library target named after its path (kit/ecs -> kit_ecs). A target
# links only the targets it declares, so a dependency that points the wrong way (kit -> engine,
# engine -> game) fails to link; tests/LayeringTest also rejects such includes outright.

find_package(Threads REQUIRED)

# Compiler flags for every project target.
add_library(snipfall_options INTERFACE)
target_compile_options(snipfall_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers)
if(EMSCRIPTEN)
  # EM_ASM's JavaScript names its arguments $0, $1, ...; and emscripten's clang 14 calls a capture
  # unused when only a template lambda's instantiation uses it (this->Bind<Is...>()).
  target_compile_options(snipfall_options INTERFACE -Wno-dollar-in-identifier-extension
                                                    -Wno-unused-lambda-capture)
endif()
if(SNIPFALL_WERROR)
  target_compile_options(snipfall_options INTERFACE -Werror)
endif()
if(SNIPFALL_SANITIZE)
  target_compile_options(snipfall_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(snipfall_options INTERFACE -fsanitize=address,undefined)
endif()
# Thread sanitizer: races between the main thread and the storage, service and scene-loading
# workers. It cannot share a build with the address sanitizer, so the options exclude each other.
option(SNIPFALL_TSAN "Build with the thread sanitizer" OFF)
if(SNIPFALL_TSAN)
  if(SNIPFALL_SANITIZE OR SNIPFALL_FUZZ)
    message(FATAL_ERROR "SNIPFALL_TSAN cannot be combined with SNIPFALL_SANITIZE or SNIPFALL_FUZZ "
                        "(the address sanitizer); use a build folder of its own (tools/tsan)")
  endif()
  target_compile_options(snipfall_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(snipfall_options INTERFACE -fsanitize=thread)
endif()
if(SNIPFALL_FUZZ)
  # Every project library is built with the fuzzer's coverage hooks and the sanitizers, so the
  # fuzz targets see and check the readers' own code; only the targets of fuzz/ add the driver.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SNIPFALL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ "
                        "-DCMAKE_C_COMPILER=clang (tools/fuzz does this)")
  endif()
  target_compile_options(snipfall_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(snipfall_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(snipfall_options INTERFACE ${CMAKE_SOURCE_DIR})

# snipfall_library(<name> [DEPS <targets...>])
# Builds every .cpp of the calling folder into <name>; a folder of headers only becomes an
# INTERFACE target.
function(snipfall_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC snipfall_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE snipfall_options ${ARG_DEPS})
  endif()
endfunction()

# snipfall_test(<name> LABEL <area> [DEPS <targets...>])
# One test program per test folder, from every *Test.cpp in it; each test case is its own
# CTest test, labelled with its area so that `ctest -L <area>` runs one area alone.
function(snipfall_test name)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  if(NOT sources)
    return()  # a test folder that has no tests yet
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE snipfall_options ${ARG_DEPS} GTest::gtest GTest::gtest_main
                        GTest::gmock Threads::Threads)
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${ARG_LABEL}
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
