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

function(quillmoor_unity target batch)
  if(QUILLMOOR_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                                               UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()
