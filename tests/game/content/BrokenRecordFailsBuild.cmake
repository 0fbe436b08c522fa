# Compiles the level registry, which every build of the game links, once over the real level
# records and once over copies with one fault each; each faulty copy must stop the compiler
# with its check's message.
# Usage: cmake -DCXX=<compiler> -DSOURCE_DIR=<repo> -DSCRATCH=<dir> -P BrokenRecordFailsBuild.cmake
set(catalogue ${SOURCE_DIR}/game/content/LevelCatalogue.h)
file(READ ${catalogue} records)

# Compiles game/levels/Levels.cpp with OVERLAY ahead of the source tree on the include path.
function(compile_registry overlay result_var output_var)
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${overlay} -I${SOURCE_DIR} ${SOURCE_DIR}/game/levels/Levels.cpp
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}" PARENT_SCOPE)
endfunction()

compile_registry(${SCRATCH}/none result out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the real level records do not compile:\n${out}")
endif()

set(faults
  "renumbered|makeLevel(2, |makeLevel(3, |levels must be numbered 1..64 in order"
  "lower-case answer|\"MAILBOX\"|\"MAILbOX\"|answers must be 1 to 10 letters")
foreach(fault IN LISTS faults)
  string(REPLACE "|" ";" parts "${fault}")
  list(GET parts 0 name)
  list(GET parts 1 from)
  list(GET parts 2 to)
  list(GET parts 3 expected)
  string(REPLACE "${from}" "${to}" broken "${records}")
  if(broken STREQUAL records)
    message(FATAL_ERROR "${name}: '${from}' is not in the level records any more; update this test")
  endif()
  set(overlay ${SCRATCH}/${name})
  file(WRITE ${overlay}/game/content/LevelCatalogue.h "${broken}")
  compile_registry(${overlay} result out)
  if(result EQUAL 0)
    message(FATAL_ERROR "${name}: a level record with this fault still builds the game")
  endif()
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the build failed, but not with \"${expected}\":\n${out}")
  endif()
endforeach()
