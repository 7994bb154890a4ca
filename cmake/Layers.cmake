# One static library per folder of src/, named longshot_<folder>, linked to the layers that
# cmake/layers.txt lets it use and to nothing else.
#
# A layer's headers are reached as "<layer>/Name.h" through an include root of its own: the
# build tree's layers/<layer>/<layer> is a link to src/<layer>. Each library compiles with
# the roots of its own row and no other: roots never travel along links, so a file finds only
# the headers of the layers its row names, and a forbidden include fails to compile as well
# as failing the layer check. A library links publicly the layers its own headers include
# and privately the rest (that is only the order of linking).

set(LONGSHOT_LAYER_TABLE ${CMAKE_SOURCE_DIR}/cmake/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LONGSHOT_LAYER_TABLE})

# Reads the table into LONGSHOT_LAYERS and LONGSHOT_LAYER_USES_<layer>.
function(longshot_read_layers)
  file(STRINGS ${LONGSHOT_LAYER_TABLE} rows)
  set(layers "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "#.*" "" row "${row}")
    string(STRIP "${row}" row)
    if(row STREQUAL "")
      continue()
    endif()
    if(NOT row MATCHES "^([a-z_]+):(.*)$")
      message(FATAL_ERROR "${LONGSHOT_LAYER_TABLE}: cannot read the row \"${row}\" (layer: uses...)")
    endif()
    set(layer ${CMAKE_MATCH_1})
    string(STRIP "${CMAKE_MATCH_2}" uses)
    separate_arguments(uses UNIX_COMMAND "${uses}")
    list(APPEND layers ${layer})
    set(LONGSHOT_LAYER_USES_${layer} ${uses} PARENT_SCOPE)
  endforeach()
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/*)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${entry} AND NOT entry IN_LIST layers)
      message(FATAL_ERROR "src/${entry} has no row in ${LONGSHOT_LAYER_TABLE}: add one saying which layers it may use")
    endif()
  endforeach()
  set(LONGSHOT_LAYERS ${layers} PARENT_SCOPE)
endfunction()

# The include root through which "<layer>/..." finds src/<layer>.
function(longshot_layer_root layer out)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  if(NOT IS_SYMLINK ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Every include root of the layer: its folder's, and those of headers generated for it
# (longshot_add_layer_root).
function(longshot_layer_roots layer out)
  longshot_layer_root(${layer} root)
  get_property(generated GLOBAL PROPERTY LONGSHOT_LAYER_GENERATED_ROOTS_${layer})
  set(${out} ${root} ${generated} PARENT_SCOPE)
endfunction()

# Adds a root of headers made at build time for the layer ("<layer>/Made.h" under DIR): the
# layer's library and those that may use the layer compile with it.
function(longshot_add_layer_root layer dir)
  set_property(GLOBAL APPEND PROPERTY LONGSHOT_LAYER_GENERATED_ROOTS_${layer} ${dir})
  if(TARGET longshot_${layer})
    target_include_directories(longshot_${layer} PRIVATE ${dir})
  endif()
endfunction()

# The layers that the headers of src/<layer> include.
function(longshot_layers_in_headers layer out)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.h)
  set(found "")
  foreach(header IN LISTS headers)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(STRINGS ${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"<]*[\"<]([a-z_]+)/.*" "\\1" used "${line}")
      list(APPEND found ${used})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Adds the library TARGET of the layer from SOURCES (default: every .cpp of its folder).
function(longshot_add_layer layer)
  cmake_parse_arguments(ARG "" "TARGET" "SOURCES" ${ARGN})
  if(NOT ARG_TARGET)
    set(ARG_TARGET longshot_${layer})
  endif()
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  endif()
  add_library(${ARG_TARGET} STATIC ${ARG_SOURCES})
  longshot_layer_roots(${layer} roots)
  target_include_directories(${ARG_TARGET} PRIVATE ${roots})
endfunction()

# Gives TARGET (the layer's library by default) the include roots of the layers the table
# lets it use, and links it to their built libraries but those named in EXCEPT. A row that
# names single headers of a layer gets the whole layer's root: the layer check holds it to
# those headers.
function(longshot_link_layer layer)
  cmake_parse_arguments(ARG "" "TARGET" "EXCEPT" ${ARGN})
  if(NOT ARG_TARGET)
    set(ARG_TARGET longshot_${layer})
  endif()
  longshot_layers_in_headers(${layer} exposed)
  # A row may name single headers of a layer ("engine/Math.h"): the layer is linked.
  set(uses "")
  foreach(used IN LISTS LONGSHOT_LAYER_USES_${layer})
    string(REGEX REPLACE "/.*$" "" used "${used}")
    list(APPEND uses ${used})
  endforeach()
  list(REMOVE_DUPLICATES uses)
  foreach(used IN LISTS uses)
    if(NOT used IN_LIST LONGSHOT_LAYERS)
      message(FATAL_ERROR "${LONGSHOT_LAYER_TABLE}: ${layer} uses ${used}, which has no row")
    endif()
    longshot_layer_roots(${used} roots)
    target_include_directories(${ARG_TARGET} PRIVATE ${roots})
    if(used IN_LIST ARG_EXCEPT OR NOT TARGET longshot_${used})
      continue()
    endif()
    if(used IN_LIST exposed)
      target_link_libraries(${ARG_TARGET} PUBLIC longshot_${used})
    else()
      target_link_libraries(${ARG_TARGET} PRIVATE longshot_${used})
    endif()
  endforeach()
endfunction()

# For a program outside the layers (a test, a benchmark, a tool, main): the include roots of
# the given layers, or of every layer.
function(longshot_include_layers target)
  set(layers ${ARGN})
  if(NOT layers)
    set(layers ${LONGSHOT_LAYERS})
  endif()
  list(TRANSFORM layers REPLACE "/.*$" "")  # a row's single header: its layer
  list(REMOVE_DUPLICATES layers)
  foreach(layer IN LISTS layers)
    longshot_layer_roots(${layer} roots)
    target_include_directories(${target} PRIVATE ${roots})
  endforeach()
endfunction()
