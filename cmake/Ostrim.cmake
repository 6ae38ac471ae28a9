# Shared build rules: warnings, sanitizers (and the fuzzer's coverage), the linker, and the one way a folder declares its library and tests (their files compiled in batches).

include(CheckLinkerFlag)

# lld links the large sanitized executables in well under half the time of GNU ld; GNU ld
# remains where lld is not installed.
check_linker_flag(CXX -fuse-ld=lld OSTRIM_HAVE_LLD)
if(OSTRIM_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# A sanitized executable linked position-independent carries millions of relative relocations
# (the sanitizers' descriptions of every global), which the loader applies and copies page by
# page at every start: a sanitized test executable would spend most of a short test starting.
# Linked at a fixed address it starts with a quarter less work; the program built without the
# sanitizers stays position-independent.
if(OSTRIM_SANITIZE)
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

# The sources of a library or a test executable compile in batches, each batch one translation
# unit (CMake's unity build): most of a file's compile time goes to parsing Qt's and the standard
# library's headers and instantiating their inline code, which a batch does once for all of its
# files. 8 keeps an edit's rebuild short and still gives enough batches to keep every processor
# busy. So within a library (or test executable) a name a file keeps to itself (static, or in
# an unnamed namespace) must differ from every other file's, else two of them meet in one batch.
set(OSTRIM_BATCH 8 CACHE STRING "Files compiled together as one translation unit (1: each on its own)")

# ostrim_batches(<target>): the target's .cpp files compiled in batches of OSTRIM_BATCH.
function(ostrim_batches target)
  if(OSTRIM_BATCH GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${OSTRIM_BATCH})
    # In a batch a source file is an included file, whose types in its unnamed namespace GCC would
    # take for a header's (a warning meant for headers only).
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

function(ostrim_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(OSTRIM_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(OSTRIM_FUZZ)
    # Coverage for the fuzzer's guidance in every library; only the fuzz targets link its runtime.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# ostrim_library(<name> DIR <folder> [LIBS <deps>...])
# Sources are every .cpp/.h under DIR except its tests/ and tools/ folders.
function(ostrim_library name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  # Matched on the path below DIR, so a checkout whose own path has a tests/ or tools/ folder
  # still finds its sources.
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS RELATIVE ${ARG_DIR} ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "(^|/)(tests|tools)/")
  list(TRANSFORM srcs PREPEND ${ARG_DIR}/)
  if(NOT srcs)
    # A folder whose subsystem has not landed yet still yields a library others can link.
    set(srcs ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${srcs} "// ${name} has no sources yet.\n")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  ostrim_compile_options(${name})
  ostrim_batches(${name})
  if(OSTRIM_SANITIZE)
    target_link_options(${name} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()

# ostrim_tests(<name> DIR <tests folder> [XCB_SHARDS <n>] [EXCLUDE <subfolders>...] LIBS <deps>...)
# One GoogleTest executable per folder; every .cpp under DIR is a test file, except those under
# DIR/xcb/: tests that need a real X server with a window manager, built into <name>_xcb and run
# only there (ostrim_xcb_tests, in XCB_SHARDS runs). The EXCLUDE subfolders of DIR declare their
# own targets.
function(ostrim_tests name)
  cmake_parse_arguments(ARG "" "DIR;XCB_SHARDS" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS RELATIVE ${ARG_DIR} ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  foreach(folder ${ARG_EXCLUDE})
    list(FILTER all EXCLUDE REGEX "^${folder}/")
  endforeach()
  set(srcs ${all})
  list(FILTER srcs EXCLUDE REGEX "^xcb/")
  list(TRANSFORM srcs PREPEND ${ARG_DIR}/)
  set(xcb_srcs ${all})
  list(FILTER xcb_srcs INCLUDE REGEX "^xcb/")
  list(TRANSFORM xcb_srcs PREPEND ${ARG_DIR}/)
  if(srcs)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} ostrim_testmain GTest::gtest GTest::gmock)
    ostrim_compile_options(${name})
    ostrim_batches(${name})
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
      DISCOVERY_TIMEOUT 60)
  endif()
  if(xcb_srcs)
    add_executable(${name}_xcb ${xcb_srcs})
    target_link_libraries(${name}_xcb PRIVATE ${ARG_LIBS} ostrim_testmain GTest::gtest GTest::gmock)
    ostrim_compile_options(${name}_xcb)
    ostrim_batches(${name}_xcb)
    ostrim_xcb_tests(${name}_xcb SHARDS ${ARG_XCB_SHARDS})
  endif()
endfunction()

# ostrim_xcb_tests(<test executable> [SHARDS <n>] [FILTER <gtest filter>])
# The executable's tests on a real X server with a window manager: each run of it gets a display
# of its own from scripts/xsession (Xvfb, then openbox; Qt on xcb), so these runs go side by side
# with each other and with the offscreen tests. SHARDS splits the executable into that many runs
# (GoogleTest's sharding), each a ctest test "<executable>.xcb.<i>"; FILTER picks the tests of an
# executable whose other tests need no window manager. Labelled "xcb": ctest -L xcb runs them.
function(ostrim_xcb_tests target)
  cmake_parse_arguments(ARG "" "SHARDS;FILTER" "" ${ARGN})
  if(NOT TARGET ${target})
    return()
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  set(filter)
  if(ARG_FILTER)
    set(filter "--gtest_filter=${ARG_FILTER}")
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(i RANGE ${last})
    set(test ${target}.xcb.${i})
    add_test(NAME ${test}
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/xsession -- $<TARGET_FILE:${target}> ${filter}
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(${test} PROPERTIES LABELS xcb
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()
