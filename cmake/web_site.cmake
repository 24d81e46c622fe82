# The editor as a static web site in ${CMAKE_BINARY_DIR}/site: the page, its
# script and style, the program (.js and .wasm), the icons, a web app
# manifest and a service worker whose cache is named after the site's
# contents, so that every change is a new version.
set(THARN_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(THARN_SITE_SOURCE ${PROJECT_SOURCE_DIR}/src/platform/web/site)
# The program in the page waits through Asyncify: the whole program is
# instrumented, and its waits are the only places it yields. It makes no
# code at run time (the page forbids eval) and gets its memory at once.
set(THARN_WEB_LINK_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE -sEXPORT_NAME=TharnwoldEditor
  -sENVIRONMENT=web -sDYNAMIC_EXECUTION=0
  -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -lidbfs.js)

add_executable(tharnwold-web app/web_main.cpp)
target_link_libraries(tharnwold-web PRIVATE tharnwold tharnwold_web)
target_link_options(tharnwold-web PRIVATE ${THARN_WEB_LINK_OPTIONS})
set_target_properties(tharnwold-web PROPERTIES OUTPUT_NAME tharnwold-edit SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${THARN_SITE_DIR})

# Tools that run under node at build time, on the build machine's files.
set(THARN_NODE_TOOL_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
add_executable(make-icons tools/make_icons.cpp)
target_link_libraries(make-icons PRIVATE tharnwold)
target_link_options(make-icons PRIVATE ${THARN_NODE_TOOL_OPTIONS})
set_target_properties(make-icons PROPERTIES SUFFIX .js)

find_program(THARN_NODE NAMES node nodejs REQUIRED)
# Node's own fetch cannot load a .wasm by its path, and this Emscripten's
# loader takes fetch when it is there.
set(THARN_NODE_FLAGS --no-experimental-fetch)
set(THARN_SITE_ICONS ${THARN_SITE_DIR}/icons/tharnwold-edit-32.png ${THARN_SITE_DIR}/icons/tharnwold-edit-256.png)
add_custom_command(OUTPUT ${THARN_SITE_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons ${THARN_SITE_DIR}/icons
  COMMAND ${THARN_NODE} ${THARN_NODE_FLAGS} ${CMAKE_BINARY_DIR}/make-icons.js ${CMAKE_BINARY_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/icons/tharnwold-edit-32.png
    ${CMAKE_BINARY_DIR}/icons/tharnwold-edit-256.png ${THARN_SITE_DIR}/icons/
  DEPENDS make-icons
  COMMENT "Drawing the icons")

# The files the page is made of, as written, and the service worker, which
# lists every file of the site and names its cache after their contents.
set(THARN_SITE_PAGE_FILES index.html page.js storage.js pointer_input.js onscreen_keys.js page.css manifest.webmanifest)
set(THARN_SITE_COPIES)
foreach(name ${THARN_SITE_PAGE_FILES})
  add_custom_command(OUTPUT ${THARN_SITE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${THARN_SITE_SOURCE}/${name} ${THARN_SITE_DIR}/${name}
    DEPENDS ${THARN_SITE_SOURCE}/${name})
  list(APPEND THARN_SITE_COPIES ${THARN_SITE_DIR}/${name})
endforeach()
set(THARN_SITE_CACHED ${THARN_SITE_PAGE_FILES} tharnwold-edit.js tharnwold-edit.wasm
  icons/tharnwold-edit-32.png icons/tharnwold-edit-256.png)
include(${PROJECT_SOURCE_DIR}/cmake/web_player.cmake)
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

# The editor's pass timed under node, with the page's flags (Asyncify
# included); tools/measure-web.mjs runs it.
add_executable(web-editor-pass EXCLUDE_FROM_ALL bench/web_editor_pass.cpp)
target_include_directories(web-editor-pass PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(web-editor-pass PRIVATE tharnwold)
target_link_options(web-editor-pass PRIVATE -sENVIRONMENT=node -sASYNCIFY -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576)
set_target_properties(web-editor-pass PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
