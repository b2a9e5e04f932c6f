# The platform's own commands, copied from `source_dir` into `dest_dir`
# (created even when nothing is copied, so that installing it never fails).
#
# The stand-in for `open` is copied only where the system has no `open` of
# its own: macOS has one, and the shell must find the system's there. Other
# systems (Linux among them) get the stand-in. A Linux `open`, where one is
# installed, starts a program on a new virtual console and is no file opener,
# so it does not count.
function(quorvane_copy_platform_commands source_dir dest_dir)
  file(MAKE_DIRECTORY ${dest_dir})
  file(GLOB commands ${source_dir}/*)
  foreach(cmd ${commands})
    get_filename_component(name ${cmd} NAME)
    if(name STREQUAL "open" AND APPLE)
      continue()
    endif()
    configure_file(${cmd} ${dest_dir}/${name} COPYONLY)
  endforeach()
endfunction()
