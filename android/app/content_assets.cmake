# Packs the game's content as the app's assets: OUT/content/... is a copy of CONTENT, and
# OUT/content_files.txt lists every file of it (paths relative to CONTENT, one a line, sorted),
# the list the game unpacks the assets by at its first start (engine/app/android_storage.cpp).
#
#   cmake -DCONTENT=path/to/content -DOUT=path/to/assets -P content_assets.cmake
#
# Run by the Gradle build before it merges the assets, and by the desktop build's tests.
if(NOT CONTENT OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DCONTENT=dir -DOUT=dir -P content_assets.cmake")
endif()
if(NOT IS_DIRECTORY "${CONTENT}")
  message(FATAL_ERROR "no content folder at ${CONTENT}")
endif()
file(GLOB_RECURSE files RELATIVE "${CONTENT}" LIST_DIRECTORIES false "${CONTENT}/*")
# Editor and system leftovers are no content.
list(FILTER files EXCLUDE REGEX "(^|/)(\\.[^/]*|[^/]*~)$")
list(SORT files)
file(REMOVE_RECURSE "${OUT}/content")
foreach(f ${files})
  get_filename_component(dir "${f}" DIRECTORY)
  file(COPY "${CONTENT}/${f}" DESTINATION "${OUT}/content/${dir}")
endforeach()
list(JOIN files "\n" text)
file(WRITE "${OUT}/content_files.txt" "${text}\n")
list(LENGTH files n)
message(STATUS "packed ${n} content files into ${OUT}")
