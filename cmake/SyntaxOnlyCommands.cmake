# Script mode: cmake -DBUILDS="<dir>;<dir>..." -DOUTPUT=<file> -P SyntaxOnlyCommands.cmake
#
# Turns the compile commands of configured build folders (their
# compile_commands.json, CMAKE_EXPORT_COMPILE_COMMANDS=ON) into commands that
# only parse: one shell command per line in OUTPUT, each source file once
# (the first build folder that compiles it wins), the compiler's own flags
# kept and its object output replaced by -fsyntax-only. Files that a build
# writes into its own folder are left out: they are not the repository's
# sources, and a test's fragment there is meant not to compile. Fails when a
# folder has no compile_commands.json or a command has no object output to
# replace.
cmake_minimum_required(VERSION 3.25)

if(NOT BUILDS OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DBUILDS=<dir>[;<dir>...] -DOUTPUT=<file> -P SyntaxOnlyCommands.cmake")
endif()

set(seen "")
set(lines "")
foreach(build IN LISTS BUILDS)
  get_filename_component(build "${build}" ABSOLUTE)
  set(database "${build}/compile_commands.json")
  if(NOT EXISTS "${database}")
    message(FATAL_ERROR "${database} is missing: configure ${build} with CMAKE_EXPORT_COMPILE_COMMANDS=ON")
  endif()
  file(READ "${database}" json)
  string(JSON count LENGTH "${json}")
  if(count EQUAL 0)
    continue()
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON file GET "${json}" ${i} file)
    string(FIND "${file}" "${build}/" inBuild)
    if(file IN_LIST seen OR inBuild EQUAL 0)
      continue()
    endif()
    list(APPEND seen "${file}")
    string(JSON directory GET "${json}" ${i} directory)
    string(JSON command GET "${json}" ${i} command)
    string(REGEX REPLACE " -o [^ ]+ -c " " -fsyntax-only -c " parsed "${command}")
    if(parsed STREQUAL command)
      message(FATAL_ERROR "no object output to replace in: ${command}")
    endif()
    # One command per line: the file's own line breaks would split it.
    string(REPLACE "\n" " " parsed "${parsed}")
    string(APPEND lines "cd '${directory}' && ${parsed}\n")
  endforeach()
endforeach()
file(WRITE "${OUTPUT}" "${lines}")
list(LENGTH seen files)
message(STATUS "${files} source files to check")
