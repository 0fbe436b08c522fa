# Fails when an include reaches up the layers: engine/ sees only itself; game/ sees the engine
# but no host, SDL, GL, EGL or JNI header; only platform/ sees everything.
# Usage: cmake -DSOURCE_DIR=<repo> -P LayerRules.cmake
set(engine_forbidden "^(game|platform)/")
set(game_forbidden "^(platform/|SDL|GL|GLES|GLES2|EGL|jni\\.h|emscripten)")

set(failures "")
foreach(layer engine game)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
      # A path that climbs out of its folder would dodge the include roots.
      if(header MATCHES "${${layer}_forbidden}" OR header MATCHES "\\.\\./")
        file(RELATIVE_PATH where ${SOURCE_DIR} ${source})
        string(APPEND failures "${where}: includes <${header}>, which ${layer}/ may not use\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
