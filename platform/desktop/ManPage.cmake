# Writes the man page riddle.6 from the text of `riddle --help`:
#   cmake -DPROGRAM=riddle -DOUTPUT=riddle.6 -DVERSION=1.0.0 -P ManPage.cmake
# The help's first line is the name and summary, "Usage:" the synopsis, each unindented line
# ending in a colon a section, and each indented "term  text" row an entry of that section.
foreach(var PROGRAM OUTPUT VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ManPage.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(COMMAND "${PROGRAM}" --help RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status}): ${err}")
endif()

# Roff reads a backslash as an escape and a hyphen as a breakable dash.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# List items are split at semicolons, which the help's sentences use.
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "\n" ";" rows "${help}")

set(page ".TH RIDDLE 6 \"\" \"riddle ${VERSION}\" \"Games\"\n")
set(first TRUE)
foreach(row IN LISTS rows)
  string(REPLACE "<semicolon>" ";" row "${row}")
  if(row STREQUAL "")
    continue()
  endif()
  roff_escape("${row}" line)
  if(first)
    set(first FALSE)
    string(REGEX REPLACE "^[^:]*: *" "" summary "${line}")
    string(APPEND page ".SH NAME\nriddle \\- ${summary}\n")
    set(description "${line}")
  elseif(line MATCHES "^Usage: *([^ ]+) *(.*)$")
    string(APPEND page ".SH SYNOPSIS\n.B ${CMAKE_MATCH_1}\n${CMAKE_MATCH_2}\n.SH DESCRIPTION\n${description}\n")
  elseif(line MATCHES "^([^ ].*):$")
    string(TOUPPER "${CMAKE_MATCH_1}" heading)
    string(APPEND page ".SH ${heading}\n")
  elseif(line MATCHES "^ +([^ ]+( [^ ]+)*)  +(.*)$")
    string(APPEND page ".TP\n.B ${CMAKE_MATCH_1}\n${CMAKE_MATCH_3}\n")
  else()
    string(STRIP "${line}" line)
    string(APPEND page "${line}\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${page}")
