# Fails when an include reaches up the layers: engine/ sees only itself; game/ sees the engine
# but no host, SDL, GL, EGL or JNI header; a host under platform/ sees everything but another
# host (what hosts share lives in platform/common/, which sees no host at all).
# Usage: cmake -DSOURCE_DIR=<repo> -P LayerRules.cmake
set(engine_forbidden "^(game|platform)/")
set(game_forbidden "^(platform/|SDL|GL|GLES|GLES2|EGL|jni\\.h|emscripten)")

function(check_includes folder forbidden)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
      set(bad FALSE)
      # A path that climbs out of its folder would dodge the include roots.
      if(header MATCHES "${forbidden}" OR header MATCHES "\\.\\./")
        set(bad TRUE)
      elseif(folder MATCHES "^platform/" AND header MATCHES "^platform/([^/]+)/")
        # A host sees its own headers and platform/common's, never another host's.
        if(NOT folder STREQUAL "platform/${CMAKE_MATCH_1}" AND NOT CMAKE_MATCH_1 STREQUAL "common")
          set(bad TRUE)
        endif()
      endif()
      if(bad)
        file(RELATIVE_PATH where ${SOURCE_DIR} ${source})
        set_property(GLOBAL APPEND_STRING PROPERTY failures "${where}: includes <${header}>, which ${folder}/ may not use\n")
      endif()
    endforeach()
  endforeach()
endfunction()

check_includes(engine "${engine_forbidden}")
check_includes(game "${game_forbidden}")
file(GLOB hosts LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/platform/*)
foreach(host IN LISTS hosts)
  if(IS_DIRECTORY ${SOURCE_DIR}/${host})
    check_includes(${host} "^$")
  endif()
endforeach()

get_property(failures GLOBAL PROPERTY failures)
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
