# Every library comes from a Debian package installed by scripts/setup; see shared notes on the stack.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(SDL2 2.26 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED CONFIG)
# Debian's BulletConfig.cmake carries relative paths; the module mode works.
find_package(Bullet REQUIRED MODULE)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)

if(NOT TARGET sniper::bullet)
  add_library(sniper::bullet INTERFACE IMPORTED)
  target_include_directories(sniper::bullet INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(sniper::bullet INTERFACE ${BULLET_LIBRARIES})
endif()

# Recast/Detour ships neither a CMake config nor a .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(sniper::recast INTERFACE IMPORTED)
target_include_directories(sniper::recast INTERFACE ${RECAST_INCLUDE_DIR})
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
  target_link_libraries(sniper::recast INTERFACE ${${lib}_LIBRARY})
endforeach()
