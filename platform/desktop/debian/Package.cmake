# The Debian package of the desktop program, made by CPack's DEB generator:
#   cmake -DRIDDLE_PACKAGE=ON ... && cmake --build . && cpack -G DEB
# (scripts/package.sh does this, reproducibly). Included by platform/desktop once the program's
# own install rules are set.

set(riddle_deb_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/riddle-wheels)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright DESTINATION ${riddle_deb_doc})
# Debian ships text documentation gzipped, without a name or time stamp in the gzip header so
# that the bytes depend only on the text.
riddle_gzip(${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${riddle_deb_doc})

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE riddle_deb_arch
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE riddle_deb_arch_status)
if(NOT riddle_deb_arch_status EQUAL 0)
  message(FATAL_ERROR "RIDDLE_PACKAGE needs dpkg (scripts/setup.sh package installs it)")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME riddle-wheels)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME riddle-wheels_${PROJECT_VERSION}_${riddle_deb_arch}.deb)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${riddle_deb_arch})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Riddle Wheels developers <developers@riddlewheels.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "riddle game of 64 letter-wheel levels")
# CPack puts the summary first and indents these lines as the control file wants.
set(CPACK_PACKAGE_DESCRIPTION "Riddle Wheels asks 64 riddles. Turn the letter wheels under each riddle
until they spell its answer: the door slides open, the progress is saved
and the next riddle fades in. A paged level select opens every level
solved so far.

It plays with the mouse or a touch screen and at the keyboard, in a
window or full screen.")
# Dependencies from the program's shared libraries, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# PNG pictures are most of it and are compressed already: xz would take seconds to save 2 %.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# Only this one component: the desktop program and what it reads.
set(CPACK_SOURCE_GENERATOR "")
# Every staged file gets the last commit's time and a mode that does not depend on the umask,
# before CPack packs the tree.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/debian/NormaliseStage.cmake)
include(CPack)
