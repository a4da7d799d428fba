# Libraries of the browser build. SDL2, Bullet and Recast/Detour are built for WebAssembly from
# Debian's source packages by scripts/web-deps.sh into a cache outside the clone (built there
# when absent); the header-only ones (GLM, nlohmann-json, stb) come from the machine's Debian
# packages; curl and libepoxy have browser replacements (fetch, WebGL 2).

# The script builds what is missing (nothing, once the cache holds all three: a few file checks)
# and prints where the libraries are.
execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web-deps.sh OUTPUT_VARIABLE web_prefix
                RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT IS_DIRECTORY "${web_prefix}")
  message(FATAL_ERROR "scripts/web-deps.sh could not build the web libraries")
endif()
set(QUILLMOOR_WEB_PREFIX "${web_prefix}")
message(STATUS "Web libraries: ${QUILLMOOR_WEB_PREFIX}")
set(web_lib "${QUILLMOOR_WEB_PREFIX}/lib")
set(web_inc "${QUILLMOOR_WEB_PREFIX}/include")

# Header-only Debian packages, seen through a folder of their own: putting /usr/include on the
# path would mix the machine's C library headers into the WebAssembly build.
set(host_inc "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host_inc}")
foreach(lib nlohmann glm stb)
  if(NOT EXISTS "${host_inc}/${lib}")
    file(CREATE_LINK "/usr/include/${lib}" "${host_inc}/${lib}" SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${host_inc}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${host_inc}")
set(STB_INCLUDE_DIR "${host_inc}/stb")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${web_inc}/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${web_lib}/libSDL2.a")
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_include_directories(PkgConfig::EPOXY SYSTEM INTERFACE "${CMAKE_SOURCE_DIR}/cmake/web/include")
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${web_inc}/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${web_lib}/libBulletDynamics.a"
                      "${web_lib}/libBulletCollision.a" "${web_lib}/libLinearMath.a")
add_library(PkgConfig::CURL INTERFACE IMPORTED)  # requests go through the browser's fetch
add_library(Threads::Threads INTERFACE IMPORTED)  # one thread, as everywhere in the game
set(RECAST_INCLUDE_DIR "${web_inc}/recastnavigation")
set(RECAST_LIB "${web_lib}/libRecast.a")
set(DETOUR_LIB "${web_lib}/libDetour.a")
set(DETOUR_CROWD_LIB "${web_lib}/libDetourCrowd.a")

# Desktop backends the browser build replaces by its *Web.cpp files.
set(QUILLMOOR_OTHER_PLATFORM "engine/net/NetSystem\\.cpp$")

# Optimised without link-time optimisation: builds fast enough for CI on two cores. C++
# exceptions stay on: the engine reports bad scene data and missing files by throwing.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web/include/LibcxxCompat.h")
add_link_options(-O2 -fexceptions)
