# The header-only libraries of the phone build, from third_party/ beside this file: nothing
# from the build machine's include folders reaches an NDK build.
set(riddle_vendored ${CMAKE_CURRENT_LIST_DIR}/third_party)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${riddle_vendored})
set(RIDDLE_STB_DIR ${riddle_vendored}/stb CACHE PATH "stb headers" FORCE)
