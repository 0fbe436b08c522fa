# Configures the library as an NDK build would (ANDROID set, only the JNI target) and reads
# the compile commands: every include folder they name must lie in the source tree, the build
# tree or the JDK (jni.h stands in for the NDK's), never /usr/include or /usr/share.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH} -DANDROID=ON -DRIDDLE_JNI=ON -DBUILD_TESTING=OFF
    -DRIDDLE_BENCH=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the phone configure failed:\n${out}${err}")
endif()
file(READ ${SCRATCH}/compile_commands.json commands)
string(REGEX MATCHALL "-(I|isystem) ?[^ \"]+" includes "${commands}")
list(REMOVE_DUPLICATES includes)
set(host)
foreach(inc IN LISTS includes)
  string(REGEX REPLACE "^-(I|isystem) ?" "" dir "${inc}")
  if(dir MATCHES "^/usr/(include|share|local)")
    list(APPEND host ${dir})
  endif()
endforeach()
if(host)
  message(FATAL_ERROR "the phone build reads this machine's include folders: ${host}")
endif()
if(NOT commands MATCHES "${THIRD_PARTY}/stb" OR NOT commands MATCHES "${THIRD_PARTY}")
  message(FATAL_ERROR "the phone build does not read the vendored headers in ${THIRD_PARTY}")
endif()
message(STATUS "phone build include folders: ${includes}")
file(REMOVE_RECURSE ${SCRATCH})
