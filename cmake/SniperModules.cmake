# The standard headers nearly every unit includes are parsed once per library instead of once per
# unit: about a third of a unit's compile time (bench/compile_cost.py --cpu measures it). The
# headers are all standard ones, so a unit still names what it uses; SNIPER_PCH=OFF builds
# without, and a unit that forgot an include shows up there.
option(SNIPER_PCH "Precompile the common standard headers per library" ON)
set(SNIPER_PCH_HEADERS <algorithm> <cmath> <functional> <map> <memory> <optional> <random> <sstream>
                       <string> <typeindex> <unordered_map> <variant> <vector>)
# One precompiled header for the whole build (each one is ~80 MB of disk), made by a library of
# its own and reused by every module and test program: they all compile with the same options.
if(SNIPER_PCH)
  add_library(sniper_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
  target_precompile_headers(sniper_pch PRIVATE ${SNIPER_PCH_HEADERS})
endif()
function(sniper_precompile target)
  if(SNIPER_PCH)
    target_precompile_headers(${target} REUSE_FROM sniper_pch)
  endif()
endfunction()

# sniper_module(<target> [DEPS libs...])
# Builds every .cpp of the calling folder into a static library <target>. The include root is the
# source tree, so headers are included as "engine/core/world.h" or "game/flow/game_controller.h".
# Components register themselves from static initialisers, so the game and the tests link every
# module whole (see sniper_everything below) and no registration is dropped by the linker.
function(sniper_module target)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  sniper_precompile(${target})
  target_include_directories(${target} PUBLIC ${SNIPER_ROOT})
  target_link_libraries(${target} PUBLIC ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY SNIPER_MODULES ${target})
endfunction()

function(sniper_finish_modules)
  get_property(mods GLOBAL PROPERTY SNIPER_MODULES)
  add_library(sniper_everything INTERFACE)
  set(files "")
  foreach(m ${mods})
    list(APPEND files $<TARGET_FILE:${m}>)
  endforeach()
  # The archives whole (so no static registration is dropped), then the modules' own dependencies.
  target_link_libraries(sniper_everything INTERFACE -Wl,--whole-archive ${files} -Wl,--no-whole-archive ${mods})
  foreach(m ${mods})
    add_dependencies(sniper_everything ${m})
  endforeach()
endfunction()

# sniper_test_folder(<dir>): one GoogleTest program per folder of tests/ that holds .cpp files.
function(sniper_test_folder dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" name "test_${rel}")
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/fresh_run.cpp)
  sniper_precompile(${name})
  # Compiled as the libraries are (-fPIC rather than an executable's -fPIE), so the shared
  # precompiled header fits them too; a position-independent object links into a PIE all the same.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${name} PRIVATE -fPIC)
  target_link_libraries(${name} PRIVATE sniper_everything GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE SNIPER_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             SNIPER_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endfunction()
