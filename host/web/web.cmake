# The browser build (included from host/CMakeLists.txt under emscripten):
#   skyraid_web   the page's program: skyraid.js, .wasm and .data (the packed asset folder)
#   skyraid_node  the headless desktop program for node (tests, replay verification)
set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
# SDL's audio resumes the browser's audio at the first gesture; both helpers are JavaScript
# library functions our own libSDL2.a does not pull in itself. The @file form keeps the "$"
# away from make.
set(web_common_link -sALLOW_MEMORY_GROWTH=1 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/exports.txt)

# The desktop host's parts both programs use, compiled once for the two.
set(host_shared_srcs ControlInput.cpp Controls.cpp DesktopHost.cpp GameInput.cpp InputScript.cpp
  Replay.cpp WindowView.cpp)
list(TRANSFORM host_shared_srcs PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/)
add_library(skyraid_host_shared OBJECT ${host_shared_srcs})
target_link_libraries(skyraid_host_shared PRIVATE skyraid PkgConfig::SDL2)

set(web_srcs ${web_dir}/WebMain.cpp ${web_dir}/WebHost.cpp $<TARGET_OBJECTS:skyraid_host_shared>)
set(page_exports _main,_skyraidWebVisibility,_skyraidWebFinishRecording)
# The page's link: its program, the packed assets, IndexedDB and what the page's script calls.
function(skyraid_page target out_dir exports)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME skyraid SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${out_dir})
  target_link_libraries(${target} PRIVATE skyraid PkgConfig::SDL2)
  target_link_options(${target} PRIVATE ${web_common_link} -lidbfs.js
    --preload-file ${SKYRAID_ASSET_DIR}@/assets --pre-js ${web_dir}/web-pre.js
    -sEXPORTED_FUNCTIONS=${exports} -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall
    # skyraid.js.symbols beside the program (not shipped): wasm function numbers to names,
    # for reading a stack the browser shows.
    --emit-symbol-map)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_dir}/web-pre.js ${web_dir}/exports.txt)
endfunction()
add_executable(skyraid_web ${web_srcs})
skyraid_page(skyraid_web ${CMAKE_BINARY_DIR}/page ${page_exports})

# The page's benchmark build (scripts/web.sh --bench): the same page that can also open the
# heaviest battle frame's scene. Built only when asked for.
add_executable(skyraid_web_bench EXCLUDE_FROM_ALL ${web_srcs} ${CMAKE_SOURCE_DIR}/bench/scenes/HeaviestScene.cpp
  ${CMAKE_SOURCE_DIR}/bench/web/HeaviestPage.cpp)
skyraid_page(skyraid_web_bench ${CMAKE_BINARY_DIR}/page-bench
  ${page_exports},_skyraidBenchWriteHeaviestProfile,_skyraidBenchOpenHeaviest,_skyraidBenchHeaviestStage,_skyraidBenchHeaviestSummary)

file(GLOB node_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/desktop/*.cpp)
list(REMOVE_ITEM node_srcs ${host_shared_srcs})
add_executable(skyraid_node ${node_srcs} $<TARGET_OBJECTS:skyraid_host_shared>)
set_target_properties(skyraid_node PROPERTIES OUTPUT_NAME skyraid-node SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_compile_definitions(skyraid_node PRIVATE SKYRAID_VERSION="${PROJECT_VERSION}")
# The assets beside the program, where it looks for them by default.
file(CREATE_LINK ${SKYRAID_ASSET_DIR} ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
target_link_libraries(skyraid_node PRIVATE skyraid PkgConfig::SDL2)
# The real file system, the process's exit code and environment, as a native program has.
target_link_options(skyraid_node PRIVATE ${web_common_link} -sNODERAWFS=1 -sEXIT_RUNTIME=1
  --pre-js ${web_dir}/node-pre.js)
set_property(TARGET skyraid_node APPEND PROPERTY LINK_DEPENDS ${web_dir}/node-pre.js)
