# The damaged copies of the shipped font (fuzz/truetype_mutants.py) in RIDDLE_TRUETYPE_MUTANTS,
# made at build time: the TrueType reader's unit test and fuzz target both replay them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(RIDDLE_TRUETYPE_MUTANTS ${CMAKE_BINARY_DIR}/truetype-mutants)
if(NOT TARGET riddle_truetype_mutants)
  add_custom_command(OUTPUT ${RIDDLE_TRUETYPE_MUTANTS}/stamp
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/fuzz/truetype_mutants.py ${RIDDLE_SOURCE_ASSETS}/arial.ttf
      ${RIDDLE_TRUETYPE_MUTANTS}
    COMMAND ${CMAKE_COMMAND} -E touch ${RIDDLE_TRUETYPE_MUTANTS}/stamp
    DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/truetype_mutants.py ${RIDDLE_SOURCE_ASSETS}/arial.ttf
    COMMENT "Damaging copies of the shipped font")
  add_custom_target(riddle_truetype_mutants DEPENDS ${RIDDLE_TRUETYPE_MUTANTS}/stamp)
endif()
