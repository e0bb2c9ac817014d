# The browser build's page: the game compiled to glassful.js and glassful.wasm, the assets packed
# into glassful.data, and beside them index.html, the page's script, the manifest, the service
# worker (its cache named after this build) and the icon, all in build/web/dist/.
set(GLASSFUL_WEB_DIST ${CMAKE_BINARY_DIR}/dist)
set(GLASSFUL_WEB_SOURCE ${CMAKE_SOURCE_DIR}/web)

# The browser's entry point replaces main.cpp's.
target_sources(glassful PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/web/BrowserMain.cpp)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/main.cpp PROPERTIES HEADER_FILE_ONLY ON)

file(GLOB GLASSFUL_WEB_LIBRARIES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.js)
set(web_link_options
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=['FS','callMain','ccall','UTF8ToString','addRunDependency','removeRunDependency']
  -sEXPORTED_FUNCTIONS=['_main','_malloc','_free']
  -lidbfs.js
  --preload-file ${GLASSFUL_ASSET_DIR}@/assets
  --exclude-file "*/.generated")
foreach(library ${GLASSFUL_WEB_LIBRARIES})
  list(APPEND web_link_options --js-library ${library})
endforeach()
target_link_options(glassful PRIVATE ${web_link_options})
target_link_libraries(glassful PRIVATE SDL2_mixer::SDL2_mixer)  # the desktop loads it at run time
# The assets are packed when the program links: a changed asset links it again.
file(GLOB_RECURSE GLASSFUL_WEB_ASSET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_target_properties(glassful PROPERTIES LINK_DEPENDS "${GLASSFUL_WEB_LIBRARIES};${GLASSFUL_WEB_ASSET_SOURCES}")
# The sound clips must be in the asset tree before it is packed.
add_dependencies(glassful glassful_assets)

# Written anew on every build (a few copies): the page's own files change without a relink.
add_custom_target(glassful_web_dist ALL
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE_DIR:glassful> -DPAGE=${GLASSFUL_WEB_SOURCE}
          -DICON=${CMAKE_SOURCE_DIR}/assets/icon/glassful.svg -DDIST=${GLASSFUL_WEB_DIST}
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/WebDist.cmake
  COMMENT "Writing the page into ${GLASSFUL_WEB_DIST}"
  VERBATIM)
add_dependencies(glassful_web_dist glassful)
