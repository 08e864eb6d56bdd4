# The browser build (emcmake): the libraries come from IRONHAIL_WEB_DEPS (scripts/web builds them there)
# as the same target names the desktop build finds through pkg-config. Archives are linked by path:
# emcc's -lSDL2_mixer would quietly pick its own download port.
set(IRONHAIL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web/deps/prefix" CACHE PATH "Prefix of the wasm libraries")
set(_ih_lib ${IRONHAIL_WEB_DEPS}/lib)
foreach(_ih_archive libSDL2.a libSDL2_image.a libSDL2_mixer.a libpng16.a libz.a libwebp.a libsharpyuv.a
                    libpugixml.a libnettle.a libgtest.a libgmock.a libgtest_main.a)
  if(NOT EXISTS ${_ih_lib}/${_ih_archive} AND NOT _ih_archive STREQUAL "libsharpyuv.a")
    message(FATAL_ERROR "${_ih_lib}/${_ih_archive} is missing: scripts/web builds it")
  endif()
endforeach()

function(ih_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${IRONHAIL_WEB_DEPS}/include"
                                           INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

set(_ih_webp ${_ih_lib}/libwebp.a)
if(EXISTS ${_ih_lib}/libsharpyuv.a)
  list(APPEND _ih_webp ${_ih_lib}/libsharpyuv.a)
endif()
ih_web_target(PkgConfig::SDL2 ${_ih_lib}/libSDL2_mixer.a ${_ih_lib}/libSDL2_image.a ${_ih_webp}
              ${_ih_lib}/libpng16.a ${_ih_lib}/libz.a ${_ih_lib}/libSDL2.a)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
                                                    "${IRONHAIL_WEB_DEPS}/include/SDL2")
# SDL 2.26's audio resumes the context through two library functions that emcc drops otherwise (named
# in a file: their "$" does not survive CMake's and the shell's quoting).
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_LINK_OPTIONS
             "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web_library_funcs.json")
ih_web_target(PkgConfig::PUGIXML ${_ih_lib}/libpugixml.a)
ih_web_target(PkgConfig::NETTLE ${_ih_lib}/libnettle.a)
ih_web_target(nlohmann_json::nlohmann_json)
ih_web_target(GTest::gtest ${_ih_lib}/libgtest.a)
ih_web_target(GTest::gmock ${_ih_lib}/libgmock.a)
ih_web_target(GTest::gtest_main ${_ih_lib}/libgtest_main.a)
# No threads in the browser build: the engine's uses are guarded.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(IRONHAIL_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/release/assets" CACHE PATH "A native build's generated assets")
