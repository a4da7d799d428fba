# The page: build/web/site/index.html with its .js, .wasm and the preloaded .data package
# (assets/ as /assets, the interface font at its system path). Served by any static web server.

set(site "${CMAKE_BINARY_DIR}/site")
set_target_properties(quillmoor PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${site}")
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(shell "${CMAKE_SOURCE_DIR}/web/shell.html")
set(prejs "${CMAKE_SOURCE_DIR}/web/page.js")
target_link_options(quillmoor PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sFETCH=1 -lidbfs.js
  -sEXIT_RUNTIME=0
  "-sEXPORTED_FUNCTIONS=['_main','_quillmoor_setting_int','_quillmoor_flush_settings','_quillmoor_tap_target']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','ccall','addRunDependency','removeRunDependency']"
  --shell-file "${shell}" --pre-js "${prejs}"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${font}@${font}")
# Relink when the page or the assets change.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET quillmoor APPEND PROPERTY LINK_DEPENDS "${shell};${prejs};${web_assets}")
configure_file("${CMAKE_SOURCE_DIR}/web/manifest.json" "${site}/manifest.json" COPYONLY)
