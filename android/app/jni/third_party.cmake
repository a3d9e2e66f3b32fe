# The libraries the desktop build takes from Debian packages, built here from their sources in
# third_party/ (the same versions Debian 12 ships), under the target names the engine's modules
# link: SDL2::SDL2, SDL2_mixer::SDL2_mixer, nlohmann_json::nlohmann_json, sniper::bullet,
# sniper::recast, PkgConfig::GLESV2, PkgConfig::EGL and PkgConfig::STB.
set(TP ${CMAKE_CURRENT_LIST_DIR}/third_party)
foreach(dir SDL SDL_mixer bullet3 recastnavigation json stb)
  if(NOT EXISTS ${TP}/${dir})
    message(FATAL_ERROR "android/app/jni/third_party/${dir} is missing: see the README's Android section")
  endif()
endforeach()

# SDL and its mixer as shared libraries, as SDL's activity loads them (SniperActivity.getLibraries).
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TP}/SDL SDL)
# The engine includes both <SDL.h> and <SDL2/SDL.h>; a folder with SDL2/ pointing at SDL's
# headers serves the second spelling.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/sdl_include)
file(CREATE_LINK ${TP}/SDL/include ${CMAKE_BINARY_DIR}/sdl_include/SDL2 SYMBOLIC)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2)
endif()
target_include_directories(SDL2 INTERFACE ${CMAKE_BINARY_DIR}/sdl_include)

# The mixer with the decoders the game's sounds need (it generates its own WAV data) and nothing
# that would pull in further sources.
set(SDL2MIXER_VENDORED OFF CACHE BOOL "" FORCE)
foreach(codec FLAC MOD MIDI OPUS MP3 WAVPACK)
  set(SDL2MIXER_${codec} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_VORBIS OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${TP}/SDL_mixer SDL_mixer)

set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
add_subdirectory(${TP}/json json)

set(BUILD_BULLET2_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_CPU_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_EXTRAS OFF CACHE BOOL "" FORCE)
set(BUILD_OPENGL3_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BUILD_PYBULLET OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
add_subdirectory(${TP}/bullet3 bullet3)
add_library(sniper::bullet INTERFACE IMPORTED)
target_include_directories(sniper::bullet INTERFACE ${TP}/bullet3/src)
target_link_libraries(sniper::bullet INTERFACE BulletDynamics BulletCollision LinearMath)

set(RECASTNAVIGATION_DEMO OFF CACHE BOOL "" FORCE)
set(RECASTNAVIGATION_TESTS OFF CACHE BOOL "" FORCE)
set(RECASTNAVIGATION_EXAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${TP}/recastnavigation recastnavigation)
add_library(sniper::recast INTERFACE IMPORTED)
target_link_libraries(sniper::recast INTERFACE Recast Detour DetourCrowd DetourTileCache)

add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB INTERFACE ${TP}/stb)
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::GLESV2 INTERFACE GLESv3)
add_library(PkgConfig::EGL INTERFACE IMPORTED)
target_link_libraries(PkgConfig::EGL INTERFACE EGL)
