# The page: build/web/site/index.html with its .js, .wasm and the preloaded .data package
# (assets/ as /assets, the interface font at its system path). Served by any static web server.

set(site "${CMAKE_BINARY_DIR}/site")
set_target_properties(quillmoor PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${site}")
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(shell "${CMAKE_SOURCE_DIR}/web/shell.html")
set(prejs "${CMAKE_SOURCE_DIR}/web/page.js")
# What SDL2's browser code calls in the page (emscripten's own SDL2 port asks for the same); in a
# file, as the names start with a "$" that no shell should see.
set(sdl_js_funcs "${CMAKE_BINARY_DIR}/sdl-js-functions.json")
file(WRITE "${sdl_js_funcs}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(quillmoor PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sFETCH=1 -lidbfs.js
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_js_funcs}"
  -sEXIT_RUNTIME=0
  -sMINIFY_HTML=0  # Debian's emcc 3.1.6 calls its HTML minifier wrongly
  "-sEXPORTED_FUNCTIONS=['_main','_quillmoor_setting_int','_quillmoor_flush_settings','_quillmoor_tap_target']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','ccall','addRunDependency','removeRunDependency']"
  --shell-file "${shell}" --pre-js "${prejs}"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${font}@${font}")
# Relink when the page or the assets change.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET quillmoor APPEND PROPERTY LINK_DEPENDS "${shell};${prejs};${web_assets}")
configure_file("${CMAKE_SOURCE_DIR}/web/manifest.json" "${site}/manifest.json" COPYONLY)
