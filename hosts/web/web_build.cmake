# The web build, included by the top CMakeLists when the compiler is
# emscripten: the console, the application and the browser host compiled to
# WebAssembly, and the site around them in build/web/site.
#
# The data set, the fonts and the icon are made by the project's native tools
# (vlmr-fontgen, vlmr-notes, vlmr-passage, vlmr-art, vlmr-make-screen,
# vlmr-icon). They run on the build machine, so a native build of only those
# tools is configured and built inside this one (build/web/native), from the
# same sources: the site never depends on another build folder's state, and a
# clean clone builds it with one configure and one build.
include(ExternalProject)

set(VLMR_NATIVE_DIR ${CMAKE_BINARY_DIR}/native)
set(VLMR_NATIVE_CXX c++ CACHE STRING "The build machine's C++ compiler, for the data-set tools")
set(VLMR_NATIVE_BYPRODUCTS
    ${VLMR_NATIVE_DIR}/console/font_data.cpp
    ${VLMR_NATIVE_DIR}/tools/vlmr-icon
    ${VLMR_NATIVE_DIR}/tools/vlmr-headless
    ${VLMR_NATIVE_DIR}/tools/vlmr-check)
ExternalProject_Add(vlmr-native
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${VLMR_NATIVE_DIR}
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=${VLMR_NATIVE_CXX}
             -DVLMR_DATA_TOOLS_ONLY=ON
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${VLMR_NATIVE_DIR}
                --target vlmr-package vlmr-icon vlmr-headless vlmr-check
  BUILD_ALWAYS ON  # its own build decides what is out of date
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${VLMR_NATIVE_BYPRODUCTS}
  USES_TERMINAL_BUILD ON)

# Emscripten's JavaScript tools need Debian's Node modules, whichever Node is
# first on PATH; they run when the program is linked.
set(VLMR_NODE_PATH /usr/share/nodejs CACHE PATH "Node modules for emscripten's tools")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${VLMR_NODE_PATH})

# C++ exceptions carry the program's failures, so every object is built with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_subdirectory(console)
add_subdirectory(hosts)
add_subdirectory(vlmr)
add_subdirectory(tests/web)
