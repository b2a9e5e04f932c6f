# The code's layers, stated once: by the libraries' link lines.
#
# Each code folder is one library, made a layer by quorvane_layer(). Its
# include folder holds its own folder alone, under the folder's path from the
# source root (a link in the build tree), so "platform/text/Text.h" names the
# same file in every layer while a layer finds another's headers only when
# it links that layer, directly or through another. An include from a layer
# it does not link fails to compile, whatever its form.
#
# quorvane_write_layers() writes the same statement out for the layering
# test, which checks every include, quoted or angle-bracketed, against it:
# one line per layer, "<folder>:" and the folders of the layers that it
# links, directly or through others, each after a blank.

function(quorvane_layer target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(include_dir ${PROJECT_BINARY_DIR}/layers/${target})
  get_filename_component(parent ${include_dir}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_dir}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${include_dir})
  set_property(TARGET ${target} PROPERTY QUORVANE_LAYER_FOLDER ${folder})
  set_property(GLOBAL APPEND PROPERTY QUORVANE_LAYERS ${target})
endfunction()

# The folders of the layers that `target` links, directly or through other
# libraries of the project (an aggregate such as `platform` included),
# sorted. Imported libraries (Qt, threads) are no layers and are not
# followed.
function(quorvane_linked_layer_folders target out)
  set(seen ${target})
  set(queue ${target})
  set(folders "")
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(type ${current} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT TARGET ${link} OR link IN_LIST seen)
        continue()
      endif()
      get_target_property(imported ${link} IMPORTED)
      if(imported)
        continue()
      endif()
      list(APPEND seen ${link})
      list(APPEND queue ${link})
      get_target_property(folder ${link} QUORVANE_LAYER_FOLDER)
      if(folder)
        list(APPEND folders ${folder})
      endif()
    endforeach()
  endwhile()
  list(SORT folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Call once every layer has its link lines.
function(quorvane_write_layers output)
  get_property(layers GLOBAL PROPERTY QUORVANE_LAYERS)
  set(content "")
  foreach(target IN LISTS layers)
    get_target_property(folder ${target} QUORVANE_LAYER_FOLDER)
    quorvane_linked_layer_folders(${target} below)
    string(APPEND content "${folder}:")
    foreach(below_folder IN LISTS below)
      string(APPEND content " ${below_folder}")
    endforeach()
    string(APPEND content "\n")
  endforeach()
  file(GENERATE OUTPUT ${output} CONTENT "${content}")
endfunction()
