# Runs one JNI scenario in its own JVM under -Xcheck:jni and judges what it printed: the
# scenario's own verdict, the start hook's log line HOOKS times (default once), no JVM
# warning, and the log lines the scenario expects (EXPECT, a |-list of regular expressions).
# With MARK_ART_SETS the assets are a copy whose backgrounds tell the art sets apart.
foreach(var JAVA LIB_DIR LAUNCHER_CLASSES GAME_CLASSPATH SCENARIO ASSET_TOOL SOURCE_ASSETS WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunScenario: ${var} is not set")
  endif()
endforeach()

set(mark)
if(MARK_ART_SETS)
  set(mark --mark-art-sets)
endif()
execute_process(COMMAND ${ASSET_TOOL} ${SOURCE_ASSETS} ${WORK_DIR}/assets ${mark}
  OUTPUT_VARIABLE asset_root RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot make the test assets")
endif()
message(STATUS "assets: ${asset_root}")

# The software frames a drawing scenario compares with, from the riddle program's headless
# runner over the same assets.
set(references ${WORK_DIR}/references)
if(REFERENCE_SCRIPT)
  file(REMOVE_RECURSE ${references} ${WORK_DIR}/reference-data)
  file(MAKE_DIRECTORY ${references})
  set(REFERENCES ${references})
  configure_file(${REFERENCE_SCRIPT} ${WORK_DIR}/reference.script @ONLY)
  execute_process(COMMAND ${RIDDLE} --headless --assets ${asset_root} --data-dir ${WORK_DIR}/reference-data
                          --script ${WORK_DIR}/reference.script
    OUTPUT_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot make the reference frames")
  endif()
endif()

set(launch)
if(PRELOAD)
  # The VM is not built with the sanitizer: its runtime must come first, the VM's own
  # SIGSEGV handling must stay the VM's, and the VM's allocations are no leaks of ours.
  set(launch ${CMAKE_COMMAND} -E env LD_PRELOAD=${PRELOAD}
    ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:abort_on_error=1)
endif()
string(REPLACE "|" ";" scenario_args "${ARGS}")
string(REPLACE "|" ";" EXPECT "${EXPECT}")
execute_process(
  COMMAND ${launch} ${JAVA} -Xcheck:jni --enable-native-access=ALL-UNNAMED -Djava.library.path=${LIB_DIR} -Driddle.assets=${asset_root} -Driddle.references=${references} -Driddle.program=${RIDDLE}
          -cp ${LAUNCHER_CLASSES} harness.Launcher ${GAME_CLASSPATH} ${SCENARIO} ${scenario_args}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 600)
message("--- stdout\n${out}--- stderr\n${err}---")

set(failures)
if(NOT rc EQUAL 0)
  list(APPEND failures "java exited with ${rc}")
endif()
if(NOT out MATCHES "PASS ${SCENARIO}")
  list(APPEND failures "the scenario did not pass")
endif()
string(REGEX MATCHALL "D/main: riddle_app_init\n" hooks "${err}")
list(LENGTH hooks hook_count)
if(NOT DEFINED HOOKS)
  set(HOOKS 1)
endif()
if(NOT hook_count EQUAL HOOKS)
  list(APPEND failures "the start hook logged ${hook_count} times, not ${HOOKS}")
endif()
# -Xcheck:jni reports as "WARNING in native method: ..." and "WARNING: JNI local refs: ...".
foreach(warning "WARNING" "FATAL ERROR" "Exception in thread" "AddressSanitizer"
                "runtime error:")
  string(FIND "${out}${err}" "${warning}" at)
  if(NOT at EQUAL -1)
    list(APPEND failures "the output holds \"${warning}\"")
  endif()
endforeach()
foreach(pattern IN LISTS EXPECT)
  if(NOT err MATCHES "${pattern}")
    list(APPEND failures "no log line matches \"${pattern}\"")
  endif()
endforeach()
string(REPLACE "|" ";" ONCE "${ONCE}")
foreach(pattern IN LISTS ONCE)
  string(REGEX MATCHALL "${pattern}" seen "${err}")
  list(LENGTH seen times)
  if(NOT times EQUAL 1)
    list(APPEND failures "\"${pattern}\" logged ${times} times, not once")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "jni ${SCENARIO}:\n  ${text}")
endif()
