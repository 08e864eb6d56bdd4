# The procedural asset generator: a library (so tests can reach the packer and writers) and a tool
# that the build runs into build/<preset>/assets whenever the generator changes.
pkg_check_modules(ASSETGEN_DEPS REQUIRED IMPORTED_TARGET cairo libwebp)
find_library(MP3LAME_LIB mp3lame REQUIRED)
add_library(ironhail_assetgen_lib STATIC ${ASSETGEN_SOURCES})
# The stage-map region outlines are shared with the game so the part pictures and touch masks agree.
target_sources(ironhail_assetgen_lib PRIVATE ${CMAKE_SOURCE_DIR}/screens/map/map_part_shapes.cpp)
target_include_directories(ironhail_assetgen_lib PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(ironhail_assetgen_lib PUBLIC PkgConfig::ASSETGEN_DEPS ${MP3LAME_LIB} PkgConfig::PUGIXML
                                                   nlohmann_json::nlohmann_json PRIVATE ih_warnings)
target_compile_options(ironhail_assetgen_lib PRIVATE $<$<CONFIG:Debug>:-O2>)
add_executable(ironhail-assetgen ${CMAKE_SOURCE_DIR}/tools/assetgen/main.cpp)
target_link_libraries(ironhail-assetgen PRIVATE ironhail_assetgen_lib ih_warnings)
target_compile_options(ironhail-assetgen PRIVATE $<$<CONFIG:Debug>:-O2>)
set(IH_ASSETGEN_LIB ironhail_assetgen_lib)

set(IH_ASSETS_STAMP ${IH_ASSETS_DIR}/.stamp)
add_custom_command(
  OUTPUT ${IH_ASSETS_STAMP}
  COMMAND ironhail-assetgen --out ${IH_ASSETS_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${IH_ASSETS_STAMP}
  DEPENDS ironhail-assetgen
  COMMENT "Generating assets into ${IH_ASSETS_DIR}"
  VERBATIM)
add_custom_target(ironhail_assets ALL DEPENDS ${IH_ASSETS_STAMP})
