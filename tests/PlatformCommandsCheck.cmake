# Run with -P: the commands copied for a system without an `open` of its own
# include the stand-in, and those copied for macOS do not.
include(${SOURCE_DIR}/cmake/PlatformCommands.cmake)
set(out ${WORK_DIR}/platform-commands-check)
file(REMOVE_RECURSE ${out})

set(APPLE 0)
quorvane_copy_platform_commands(${SOURCE_DIR}/platform/process/commands ${out}/other)
if(NOT EXISTS ${out}/other/open)
  message(FATAL_ERROR "a system without its own open did not get the stand-in")
endif()

set(APPLE 1)
quorvane_copy_platform_commands(${SOURCE_DIR}/platform/process/commands ${out}/macos)
if(NOT IS_DIRECTORY ${out}/macos)
  message(FATAL_ERROR "the command folder was not made")
endif()
if(EXISTS ${out}/macos/open)
  message(FATAL_ERROR "macOS got the stand-in, which would hide the system's open")
endif()
file(REMOVE_RECURSE ${out})
