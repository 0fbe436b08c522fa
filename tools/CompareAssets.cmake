# Regenerates the assets into a scratch folder and compares every generated file, byte for byte,
# with the committed copy. Run as: cmake -DGENERATOR=exe -DEXPECTED=dir -DSCRATCH=dir -P CompareAssets.cmake
# -DNAME=program names the generator in the messages.
foreach(var GENERATOR EXPECTED SCRATCH NAME)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "CompareAssets.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${EXPECTED}")
  message(FATAL_ERROR "committed asset folder ${EXPECTED} does not exist")
endif()

file(REMOVE_RECURSE "${SCRATCH}")
execute_process(
  COMMAND "${GENERATOR}" "${SCRATCH}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NAME} failed (${status}):\n${out}${err}")
endif()

file(GLOB_RECURSE generated LIST_DIRECTORIES false RELATIVE "${SCRATCH}" "${SCRATCH}/*")
list(SORT generated)
list(LENGTH generated count)
if(count EQUAL 0)
  message(FATAL_ERROR "${NAME} wrote no files into ${SCRATCH}")
endif()

set(differences "")
foreach(rel IN LISTS generated)
  if(NOT EXISTS "${EXPECTED}/${rel}")
    list(APPEND differences "  missing from the committed assets: ${rel}")
    continue()
  endif()
  file(SHA256 "${SCRATCH}/${rel}" fresh)
  file(SHA256 "${EXPECTED}/${rel}" committed)
  if(NOT fresh STREQUAL committed)
    file(SIZE "${SCRATCH}/${rel}" freshSize)
    file(SIZE "${EXPECTED}/${rel}" committedSize)
    list(APPEND differences "  differs: ${rel} (generated ${freshSize} bytes, committed ${committedSize} bytes)")
  endif()
endforeach()

list(LENGTH differences bad)
if(bad GREATER 0)
  list(JOIN differences "\n" report)
  message(FATAL_ERROR "${bad} of ${count} generated files do not match the committed assets:\n${report}\n"
                      "Run the 'assets' (or 'sounds') target to regenerate them.")
endif()
message(STATUS "all ${count} generated files match the committed assets")
