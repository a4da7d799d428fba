# Unity builds: each target's sources are compiled a batch at a time, so the precompiled header is
# loaded and the library templates (json, GLM, gtest) are instantiated once per batch instead of
# once per file. Files whose file-local helpers clash with another file's are marked with
# SKIP_UNITY_BUILD_INCLUSION where they are listed; files with their own compile options (the
# fuzz-covered loaders) are compiled on their own by CMake anyway.
if(EMSCRIPTEN)
  set(QUILLMOOR_UNITY_DEFAULT OFF)  # the browser build has its own backends, not checked for clashes
else()
  set(QUILLMOOR_UNITY_DEFAULT ON)
endif()
option(QUILLMOOR_UNITY "Compile each target's sources in batches (unity build)" ${QUILLMOOR_UNITY_DEFAULT})

# A batch size for every target, e.g. 0 (one batch per target) to check that no two files of a
# target clash however the batches fall as files come and go.
set(QUILLMOOR_UNITY_BATCH "" CACHE STRING "Unity batch size for every target (empty: each target's own)")

function(quillmoor_unity target batch)
  if(NOT QUILLMOOR_UNITY_BATCH STREQUAL "")
    set(batch ${QUILLMOOR_UNITY_BATCH})
  endif()
  if(QUILLMOOR_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                                               UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()
