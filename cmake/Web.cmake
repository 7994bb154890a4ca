# The browser build (emscripten): the libraries the desktop finds on the system come as
# targets of the same names here, from what scripts/web-deps.sh built for WebAssembly
# (LONGSHOT_WEB_PREFIX), and the header-only ones from the host's Debian headers.

if(NOT LONGSHOT_WEB_PREFIX)
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web-deps.sh --prefix
    OUTPUT_VARIABLE LONGSHOT_WEB_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(NOT LONGSHOT_WEB_PREFIX OR NOT EXISTS ${LONGSHOT_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "The web build needs its libraries: run scripts/web-deps.sh first "
    "(scripts/web.sh does), or give their folder as -DLONGSHOT_WEB_PREFIX=...")
endif()

enable_language(C)  # the few libc calls the page answers itself

# Every object shares one memory between the threads (the ad notices' own, the sounds made
# beside the game), and the engine's faults travel as exceptions.
add_compile_options(-pthread -fexceptions -Wno-deprecated-experimental-coroutine -Wno-missing-braces -Wno-unused-const-variable
  "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web/include/web_gaps.h")
add_link_options(-pthread -fexceptions)
# libc++ 13, which this emscripten bundles, has the coroutines only as experimental.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)

# The header-only libraries, each reached through a folder holding just it: the host's
# /usr/include itself would bring the host's C library along.
set(LONGSHOT_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
foreach(folder nlohmann CLI fmt)
  if(NOT EXISTS ${LONGSHOT_WEB_HEADERS}/${folder})
    file(MAKE_DIRECTORY ${LONGSHOT_WEB_HEADERS})
    file(CREATE_LINK /usr/include/${folder} ${LONGSHOT_WEB_HEADERS}/${folder} SYMBOLIC)
  endif()
endforeach()
function(longshot_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
    "${LONGSHOT_WEB_HEADERS};${LONGSHOT_WEB_PREFIX}/include;${LONGSHOT_WEB_PREFIX}/include/SDL2")
  if(ARGC GREATER 2)
    set_property(TARGET ${name} PROPERTY ${ARGV1} "${ARGV2}")
  endif()
endfunction()
longshot_web_interface(nlohmann_json::nlohmann_json)
longshot_web_interface(CLI11::CLI11)
longshot_web_interface(fmt::fmt INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
longshot_web_interface(Threads::Threads)
set(web_lib ${LONGSHOT_WEB_PREFIX}/lib)
longshot_web_interface(SQLite::SQLite3 INTERFACE_LINK_LIBRARIES ${web_lib}/libsqlite3.a)
longshot_web_interface(PNG::PNG INTERFACE_LINK_LIBRARIES "${web_lib}/libpng16.a;${web_lib}/libz.a")
longshot_web_interface(OpenGL::OpenGL)
longshot_web_interface(PkgConfig::LONGSHOT_SDL INTERFACE_LINK_LIBRARIES
  "${web_lib}/libSDL2_ttf.a;${web_lib}/libSDL2_mixer.a;${web_lib}/libfreetype.a;${web_lib}/libz.a;${web_lib}/libSDL2.a")
set(LONGSHOT_SDL_FOUND TRUE)
set(OpenGL_OpenGL_FOUND TRUE)
set(PNG_FOUND TRUE)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The scene plans are made by the desktop build's scene compiler (a host program): the web
# build has that build make them (configuring it first if need be) and carries its file.
set(LONGSHOT_HOST_BUILD ${CMAKE_SOURCE_DIR}/build/release CACHE PATH
  "The desktop build whose scene compiler makes the plans")
if(NOT EXISTS ${LONGSHOT_HOST_BUILD}/CMakeCache.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=EMSDK --unset=EM_CONFIG
      ${CMAKE_COMMAND} --preset release WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    RESULT_VARIABLE host_configured OUTPUT_QUIET)
  if(NOT host_configured EQUAL 0)
    message(FATAL_ERROR "The desktop build ${LONGSHOT_HOST_BUILD} could not be configured")
  endif()
endif()

# The program: the window front end as the page's game, its data packed beside it.
function(longshot_add_web_program)
  add_executable(longshot src/app/main.cpp cmake/web/libc_gaps.c)
  set_target_properties(longshot PROPERTIES OUTPUT_NAME longshot SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
  set_source_files_properties(cmake/web/libc_gaps.c PROPERTIES SKIP_PRECOMPILE_HEADERS ON
    SKIP_UNITY_BUILD_INCLUSION ON)
  target_compile_definitions(longshot PRIVATE LONGSHOT_WINDOW=1)
  longshot_include_layers(longshot app ${LONGSHOT_LAYER_USES_app})
  target_link_libraries(longshot PRIVATE longshot_app longshot_session longshot_window)
  set(page ${CMAKE_SOURCE_DIR}/web)
  # SDL's sound starts the page's audio at the first touch or click, through these two:
  # written in a response file, as make would take their dollar signs for its own.
  file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  target_link_options(longshot PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=256MB -sTOTAL_STACK=16MB
    -sPTHREAD_POOL_SIZE=5
    -sEXPORTED_FUNCTIONS=_main,_longshot_page_state,_longshotSyncDone,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS
    "@${CMAKE_BINARY_DIR}/web-link.rsp"
    -sMINIFY_HTML=0 -lidbfs.js
    "SHELL:--shell-file ${page}/shell.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/usr/share/longshot"
    "SHELL:--preload-file ${font}@/usr/share/longshot/fonts/DejaVuSans.ttf")
  set_property(TARGET longshot APPEND PROPERTY LINK_DEPENDS ${page}/shell.html)
  # emscripten's optimiser needs Debian's acorn, which the nodesource node does not look for.
  set_property(TARGET longshot PROPERTY RULE_LAUNCH_LINK
    "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
endfunction()
