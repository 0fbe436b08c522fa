# Run by CPack on the staged tree (CPACK_TEMPORARY_INSTALL_DIRECTORY) before it is packed: sets
# every file's and folder's time to SOURCE_DATE_EPOCH and its mode to 0755 (folders and
# programs) or 0644, so the package does not depend on when or under which umask it was built.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set: build the package with scripts/package.sh")
endif()
execute_process(
  COMMAND find . -exec touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} {} +
  COMMAND_ERROR_IS_FATAL ANY
  WORKING_DIRECTORY ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
execute_process(
  COMMAND chmod -R u=rwX,go=rX .
  COMMAND_ERROR_IS_FATAL ANY
  WORKING_DIRECTORY ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
