# The browser build's programs (emcmake; scripts/web drives it):
#   ironhail        the game for node: the host's files through NODERAWFS (headless runs, the result line)
#   ironhail_web    the game for a browser page: the assets packed beside it, the profile in IndexedDB
#   ironhail_tests  the unit and scenario tests for node
set(IH_WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8388608)
set(IH_WEB_NODE_LINK ${IH_WEB_COMMON_LINK} -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
                     "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/node_pre.js")
target_link_options(ironhail PRIVATE ${IH_WEB_NODE_LINK})

set(IH_WEB_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(ironhail_web ${DESKTOP_SOURCES})
target_include_directories(ironhail_web PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(ironhail_web PRIVATE ${IH_AUTOPLAY_LIB} ${IH_GAME_LIB} ironhail_engine ih_warnings)
target_compile_definitions(ironhail_web PRIVATE IRONHAIL_DEFAULT_ASSETS="/assets")
set_target_properties(ironhail_web PROPERTIES OUTPUT_NAME ironhail RUNTIME_OUTPUT_DIRECTORY ${IH_WEB_SITE})
target_link_options(ironhail_web PRIVATE ${IH_WEB_COMMON_LINK} -sENVIRONMENT=web -sEXIT_RUNTIME=0
                    -sFORCE_FILESYSTEM=1 -lidbfs.js "SHELL:--preload-file ${IH_ASSETS_DIR}@/assets"
                    "SHELL:-sEXPORTED_FUNCTIONS=[\"_main\",\"_ironhail_page_hidden\"]"
                    "SHELL:-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"callMain\"]")
# The page and its glue are ours (emcc's page generator is not used).
file(GLOB IH_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/site/*)
foreach(f ${IH_WEB_PAGE})
  get_filename_component(n ${f} NAME)
  add_custom_command(TARGET ironhail_web POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f}
                     ${IH_WEB_SITE}/${n} VERBATIM)
endforeach()
set_property(TARGET ironhail_web APPEND PROPERTY LINK_DEPENDS ${IH_ASSETS_DIR}/.stamp)

ih_sources(TEST_SOURCES tests)
# The JVM test needs a JDK and the generator's tests its cairo build: neither exists as wasm.
list(FILTER TEST_SOURCES EXCLUDE REGEX "/tests/platform/jvm/")
list(FILTER TEST_SOURCES EXCLUDE REGEX "/tests/tools/")
# Tests that draw with the generator itself to compare the game with it need its cairo too.
foreach(src ${TEST_SOURCES})
  file(STRINGS ${src} uses_generator REGEX "#include \"tools/assetgen/")
  if(uses_generator)
    list(REMOVE_ITEM TEST_SOURCES ${src})
  endif()
endforeach()
add_executable(ironhail_tests ${TEST_SOURCES})
target_include_directories(ironhail_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(ironhail_tests PRIVATE ${IH_AUTOPLAY_LIB} ${IH_GAME_LIB} ironhail_engine GTest::gmock
                                             GTest::gtest GTest::gtest_main ih_warnings)
target_compile_definitions(ironhail_tests PRIVATE IRONHAIL_TEST_ASSETS="${IH_ASSETS_DIR}"
                                                  IRONHAIL_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
                                                  IRONHAIL_BINARY_DIR="${CMAKE_BINARY_DIR}")
target_link_options(ironhail_tests PRIVATE ${IH_WEB_NODE_LINK})
