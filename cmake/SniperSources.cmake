# The folders whose sources make the game. The desktop build (the top CMakeLists.txt) and the
# Android build (android/app/jni/CMakeLists.txt) both add exactly these, and each folder's
# CMakeLists.txt takes every .cpp file in it (sniper_module), so both builds compile the same
# sources. SNIPER_ROOT is the repository's root in both.
set(SNIPER_ENGINE_DIRS log time core data physics nav anim audio input ui tween render platform app)
set(SNIPER_GAME_DIRS art flow selection combat enemies cutscenes store localization jet)
# The program: an executable on the desktop, libmain.so (started by SDL's Android activity) on Android.
set(SNIPER_PROGRAM_SOURCES app/main.cpp app/window_backend.cpp)

# The version, from the top CMakeLists.txt's project() line (the Android build reads it from there too).
file(STRINGS ${SNIPER_ROOT}/CMakeLists.txt _sniper_project REGEX "^project\\(sniper VERSION [0-9.]+")
string(REGEX REPLACE ".*VERSION ([0-9.]+).*" "\\1" SNIPER_VERSION "${_sniper_project}")

# Adds every engine and game folder (binary folders under the current build's root).
macro(sniper_add_modules)
  foreach(dir ${SNIPER_ENGINE_DIRS})
    add_subdirectory(${SNIPER_ROOT}/engine/${dir} ${CMAKE_BINARY_DIR}/engine/${dir})
  endforeach()
  foreach(dir ${SNIPER_GAME_DIRS})
    add_subdirectory(${SNIPER_ROOT}/game/${dir} ${CMAKE_BINARY_DIR}/game/${dir})
  endforeach()
endmacro()

# Writes `file`: every source the modules and the program compile, relative to SNIPER_ROOT, one a
# line, sorted. The Android build's test compares the two builds' lists.
function(sniper_write_source_list file)
  get_property(mods GLOBAL PROPERTY SNIPER_MODULES)
  set(all ${SNIPER_PROGRAM_SOURCES})
  foreach(m ${mods})
    get_target_property(srcs ${m} SOURCES)
    foreach(s ${srcs})
      file(RELATIVE_PATH rel ${SNIPER_ROOT} ${s})
      list(APPEND all ${rel})
    endforeach()
  endforeach()
  list(SORT all)
  list(REMOVE_DUPLICATES all)
  list(JOIN all "\n" text)
  file(WRITE ${file} "${text}\n")
endfunction()
