# The editor as a static web site in ${CMAKE_BINARY_DIR}/site: the page, its
# script and style, the program (.js and .wasm), the icons, a web app
# manifest and a service worker whose cache is named after the site's
# contents, so that every change is a new version.
set(THARN_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(THARN_SITE_SOURCE ${PROJECT_SOURCE_DIR}/src/hosts/web/site)
# The program in the page waits through Asyncify: its waits (for an event,
# an answer, a file of the opened folder, a stored file's sync) are the only
# places it yields. Asyncify instruments every function that may be on the
# stack at a wait, and it must assume that of every function that makes an
# indirect call. The code below never is, whatever it calls: the C and C++
# libraries' strings, containers, allocation, formatting and exception
# support, which call back into the program only to copy, compare or destroy
# its values; and the graphics device, which calls the host only to show
# pictures. std::function and the program's own code stay instrumented.
# Left uninstrumented, they are a fifth of the download smaller.
set(THARN_WEB_NEVER_WAITING
  "std::__2::basic_string*"
  "std::__2::vector*"
  "std::__2::__vector_base*"
  "std::__2::__split_buffer*"
  "std::__2::deque*"
  "std::__2::__fs::*"
  "std::__2::chrono::*"
  "std::__2::to_string*"
  "std::__2::__throw*"
  "std::__2::(anonymous namespace)::*"
  "std::__2::_MetaBase*"
  "std::__2::enable_if*"
  "std::logic_error*"
  "std::terminate*"
  "__cxxabiv1::*"
  "__cxa_*"
  "__dynamic_cast"
  "operator new*"
  "dlmalloc"
  "dlfree"
  "snprintf"
  "printf_core"
  "fmt_fp"
  "pop_arg"
  "pad"
  "out"
  "fflush"
  "__fwritex"
  "__stdio_write"
  "__towrite"
  "__wasm_call_ctors"
  "tharn::GraphDevice::*")
string(REPLACE ";" "\n" THARN_WEB_NEVER_WAITING_LINES "${THARN_WEB_NEVER_WAITING}")
file(WRITE ${CMAKE_BINARY_DIR}/asyncify-never-waiting.txt "${THARN_WEB_NEVER_WAITING_LINES}\n")
set(THARN_WEB_ASYNCIFY_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/asyncify-never-waiting.txt)
# It makes no code at run time (the page forbids eval) and gets its memory at once.
set(THARN_WEB_LINK_OPTIONS
  ${THARN_WEB_ASYNCIFY_OPTIONS}
  -sMODULARIZE -sEXPORT_NAME=TharnwoldEditor
  -sENVIRONMENT=web -sDYNAMIC_EXECUTION=0
  -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -lidbfs.js)

find_program(THARN_NODE NAMES node nodejs REQUIRED)
# Node's own fetch cannot load a .wasm by its path, and this Emscripten's
# loader takes fetch when it is there.
set(THARN_NODE_FLAGS --no-experimental-fetch)

# The page's scripts go out minified (Debian's Emscripten has no Closure):
# terser, from the npm registry at the version tools/web-minifier's lockfile
# names, which tools/install-deps.sh web installs. Names seen from outside a
# script (the program's top level, every property, what a module exports)
# are kept.
set(THARN_TERSER ${PROJECT_SOURCE_DIR}/tools/web-minifier/node_modules/terser/bin/terser)
if(NOT EXISTS ${THARN_TERSER})
  message(FATAL_ERROR "The web page's scripts are minified with terser, which is not installed: "
    "run tools/install-deps.sh web")
endif()
set(THARN_MINIFY ${THARN_NODE} ${THARN_TERSER})
# After the input: --mangle would take a file name before it for its options.
set(THARN_MINIFY_OPTIONS --compress --mangle)

add_executable(tharnwold-web app/web_main.cpp)
target_link_libraries(tharnwold-web PRIVATE tharnwold tharnwold_web)
target_link_options(tharnwold-web PRIVATE ${THARN_WEB_LINK_OPTIONS})
set_target_properties(tharnwold-web PROPERTIES OUTPUT_NAME tharnwold-edit SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${THARN_SITE_DIR})
add_custom_command(TARGET tharnwold-web POST_BUILD
  COMMAND ${THARN_MINIFY} ${THARN_SITE_DIR}/tharnwold-edit.js ${THARN_MINIFY_OPTIONS} -o ${THARN_SITE_DIR}/tharnwold-edit.js
  COMMENT "Minifying tharnwold-edit.js")

# Tools that run under node at build time, on the build machine's files.
set(THARN_NODE_TOOL_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
add_executable(make-icons tools/make_icons.cpp)
target_link_libraries(make-icons PRIVATE tharnwold)
target_link_options(make-icons PRIVATE ${THARN_NODE_TOOL_OPTIONS})
set_target_properties(make-icons PROPERTIES SUFFIX .js)
set(THARN_SITE_ICONS ${THARN_SITE_DIR}/icons/tharnwold-edit-32.png ${THARN_SITE_DIR}/icons/tharnwold-edit-256.png)
add_custom_command(OUTPUT ${THARN_SITE_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons ${THARN_SITE_DIR}/icons
  COMMAND ${THARN_NODE} ${THARN_NODE_FLAGS} ${CMAKE_BINARY_DIR}/make-icons.js ${CMAKE_BINARY_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/icons/tharnwold-edit-32.png
    ${CMAKE_BINARY_DIR}/icons/tharnwold-edit-256.png ${THARN_SITE_DIR}/icons/
  DEPENDS make-icons
  COMMENT "Drawing the icons")

# The page's player (THARN_SITE_LAZY), or why there is none (THARN_NO_PLAYER).
include(${PROJECT_SOURCE_DIR}/cmake/web_player.cmake)

# The files the page is made of, as written (its scripts, ES modules that
# page.js imports, minified as modules; without the player, the page's Play
# swapped for the line that says so), and the service worker, which lists
# every file of the site and names its cache after their contents.
set(THARN_SITE_MODULES page.js file_watch.js folder_view.js key_input.js name_field.js onscreen_keys.js
  opened_folder.js pointer_input.js program_calls.js program_link.js screen_layout.js status_line.js storage.js)
set(THARN_SITE_PAGE_FILES index.html ${THARN_SITE_MODULES} page.css manifest.webmanifest)
set(THARN_SITE_COPIES)
foreach(name ${THARN_SITE_PAGE_FILES})
  set(depends ${THARN_SITE_SOURCE}/${name})
  if(name MATCHES "\\.js$")
    set(make ${THARN_MINIFY} ${THARN_SITE_SOURCE}/${name} --module ${THARN_MINIFY_OPTIONS} -o ${THARN_SITE_DIR}/${name})
  elseif(name STREQUAL "index.html" AND THARN_NO_PLAYER)
    set(make ${CMAKE_COMMAND} -DPAGE=${THARN_SITE_SOURCE}/${name} -DOUTPUT=${THARN_SITE_DIR}/${name}
      -P ${PROJECT_SOURCE_DIR}/cmake/web_page_without_player.cmake)
    list(APPEND depends ${PROJECT_SOURCE_DIR}/cmake/web_page_without_player.cmake)
  else()
    set(make ${CMAKE_COMMAND} -E copy ${THARN_SITE_SOURCE}/${name} ${THARN_SITE_DIR}/${name})
  endif()
  add_custom_command(OUTPUT ${THARN_SITE_DIR}/${name} COMMAND ${make} DEPENDS ${depends})
  list(APPEND THARN_SITE_COPIES ${THARN_SITE_DIR}/${name})
endforeach()
set(THARN_SITE_CACHED ${THARN_SITE_PAGE_FILES} tharnwold-edit.js tharnwold-edit.wasm
  icons/tharnwold-edit-32.png icons/tharnwold-edit-256.png)
string(REPLACE ";" "," THARN_SITE_CACHED_LIST "${THARN_SITE_CACHED}")
string(REPLACE ";" "," THARN_SITE_LAZY_LIST "${THARN_SITE_LAZY}")
add_custom_command(OUTPUT ${THARN_SITE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${THARN_SITE_DIR} -DTEMPLATE=${THARN_SITE_SOURCE}/sw.js
    -DFILES=${THARN_SITE_CACHED_LIST} -DLAZY_FILES=${THARN_SITE_LAZY_LIST}
    -P ${PROJECT_SOURCE_DIR}/cmake/web_service_worker.cmake
  DEPENDS ${THARN_SITE_COPIES} ${THARN_SITE_ICONS} tharnwold-web ${THARN_SITE_SOURCE}/sw.js
    ${PROJECT_SOURCE_DIR}/cmake/web_service_worker.cmake ${THARN_SITE_LAZY_DEPENDS}
  COMMENT "Writing the service worker")
add_custom_target(site ALL DEPENDS ${THARN_SITE_DIR}/sw.js)
# A site without its player says so at every build, once the site is made,
# not only at the configuration that chose it.
if(THARN_NO_PLAYER)
  add_custom_target(site-without-player ALL
    COMMAND ${CMAKE_COMMAND} -E echo
      "The web page is built without its player (${THARN_NO_PLAYER}): it says \"This page has no player.\" in place of Play"
    VERBATIM)
  add_dependencies(site-without-player site)
endif()

# The editor's pass timed under node, with the page's flags (Asyncify
# included); tools/measure-web.mjs runs it.
add_executable(web-editor-pass EXCLUDE_FROM_ALL bench/web_editor_pass.cpp)
target_include_directories(web-editor-pass PRIVATE ${PROJECT_SOURCE_DIR}/tests)
# The editor's session of the tests drives it, and checks its key script with
# GoogleTest's macros (the test build's GoogleTest).
target_link_libraries(web-editor-pass PRIVATE tharnwold gtest)
target_link_options(web-editor-pass PRIVATE -sENVIRONMENT=node ${THARN_WEB_ASYNCIFY_OPTIONS} -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576)
set_target_properties(web-editor-pass PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
