# Nearly every source reaches nlohmann/json through the component registry, and most reach GLM
# and the standard containers: parsing them once per target instead of once per file is most of
# what a clean build costs. Library headers only, so a change to our own headers never rebuilds
# a precompiled header.
set(QUILLMOOR_PCH_HEADERS
  <algorithm> <cmath> <cstdint> <filesystem> <fstream> <functional> <memory> <optional> <string>
  <string_view> <unordered_map> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>
  <nlohmann/json.hpp>)

option(QUILLMOOR_PCH "Precompile the heavy library headers" ON)

function(quillmoor_precompile target)
  if(QUILLMOOR_PCH)
    target_precompile_headers(${target} PRIVATE ${QUILLMOOR_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Targets built with exactly the same flags share one precompiled header.
function(quillmoor_precompile_reuse target from)
  if(QUILLMOOR_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
