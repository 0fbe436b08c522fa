# Emscripten's toolchain searches only its own sysroot, and Debian's /usr/include as a whole
# would shadow emscripten's C library. The header-only libraries the game uses come from
# Debian all the same, through a folder of links to just their directories.
set(RIDDLE_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${RIDDLE_HOST_HEADERS})
foreach(dir nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
  endif()
  if(NOT EXISTS ${RIDDLE_HOST_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${RIDDLE_HOST_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${RIDDLE_HOST_HEADERS})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${RIDDLE_HOST_HEADERS})
set(RIDDLE_STB_DIR ${RIDDLE_HOST_HEADERS}/stb CACHE PATH "stb headers" FORCE)

# The store, the command line and the JSON reader report failures by exception, so they are
# caught as natively rather than aborting the program.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
