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
  # (SHELL: keeps CMake from merging the repeated option names)
  "SHELL:--preload-file ${GLASSFUL_ASSET_DIR}@/assets"
  "SHELL:--exclude-file */.generated" "SHELL:--exclude-file */.web-rate"
  "SHELL:--exclude-file */cmake_install.cmake" "SHELL:--exclude-file */CMakeFiles")
foreach(library ${GLASSFUL_WEB_LIBRARIES})
  list(APPEND web_link_options "SHELL:--js-library ${library}")
endforeach()
target_link_options(glassful PRIVATE ${web_link_options})
target_link_libraries(glassful PRIVATE SDL2_mixer::SDL2_mixer)  # the desktop loads it at run time
# The page's sound clips at half the rate: they are most of its download (cmake/WebSoundRate.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(GLASSFUL_WEB_SOUND_STAMP ${GLASSFUL_ASSET_DIR}/sound/.web-rate)
add_custom_command(
  OUTPUT ${GLASSFUL_WEB_SOUND_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/WebSoundRate.py ${GLASSFUL_ASSET_DIR}/sound
  COMMAND ${CMAKE_COMMAND} -E touch ${GLASSFUL_WEB_SOUND_STAMP}
  DEPENDS ${GLASSFUL_ASSET_DIR}/sound/.generated ${CMAKE_SOURCE_DIR}/cmake/WebSoundRate.py
  COMMENT "Halving the sound clips' rate for the page"
  VERBATIM)
add_custom_target(glassful_web_sounds DEPENDS ${GLASSFUL_WEB_SOUND_STAMP})
add_dependencies(glassful_web_sounds glassful_assets)

# The assets are packed when the program links: a changed asset links it again.
file(GLOB_RECURSE GLASSFUL_WEB_ASSET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_target_properties(glassful PROPERTIES
  LINK_DEPENDS "${GLASSFUL_WEB_LIBRARIES};${GLASSFUL_WEB_ASSET_SOURCES};${GLASSFUL_WEB_SOUND_STAMP}")
add_dependencies(glassful glassful_web_sounds)

# Written anew on every build (a few copies): the page's own files change without a relink.
add_custom_target(glassful_web_dist ALL
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE_DIR:glassful> -DPAGE=${GLASSFUL_WEB_SOURCE}
          -DICON=${CMAKE_SOURCE_DIR}/assets/icon/glassful.svg -DDIST=${GLASSFUL_WEB_DIST}
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/WebDist.cmake
  COMMENT "Writing the page into ${GLASSFUL_WEB_DIST}"
  VERBATIM)
add_dependencies(glassful_web_dist glassful)
