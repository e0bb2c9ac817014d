# The browser build (the web preset, Emscripten): the libraries come from the prefix that
# scripts/web-deps.sh builds from Debian's sources (never Emscripten's downloaded ports).
set(GLASSFUL_WEB_PREFIX "$ENV{GLASSFUL_WEB_PREFIX}" CACHE PATH "The browser build's library prefix (scripts/web-deps.sh --print-prefix)")
if(NOT GLASSFUL_WEB_PREFIX)
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web-deps.sh --print-prefix
                  OUTPUT_VARIABLE GLASSFUL_WEB_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE web_deps_result)
  if(NOT web_deps_result EQUAL 0 OR NOT IS_DIRECTORY "${GLASSFUL_WEB_PREFIX}")
    message(FATAL_ERROR "The browser build's libraries are missing: bash scripts/web-deps.sh builds them.")
  endif()
  set(GLASSFUL_WEB_PREFIX "${GLASSFUL_WEB_PREFIX}" CACHE PATH "" FORCE)
endif()
message(STATUS "Browser libraries: ${GLASSFUL_WEB_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${GLASSFUL_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${GLASSFUL_WEB_PREFIX}")

# The prefix holds static libraries only; the game names the plain targets.
function(glassful_web_alias plain static)
  if(TARGET ${static} AND NOT TARGET ${plain})
    add_library(${plain} INTERFACE IMPORTED)
    set_target_properties(${plain} PROPERTIES INTERFACE_LINK_LIBRARIES ${static})
  endif()
endfunction()

# The game throws and catches (scene and data files that do not parse), so exceptions stay on.
# The toolchain's C++ library keeps the coroutine types under std::experimental and warns that a
# later compiler will not look there; this one does.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
