# LLVM's linker when it is there: the sanitized test programs carry the whole game with its debug
# information, and GNU ld spends most of a clean build's link time reading it.
include(CheckLinkerFlag)
option(QUILLMOOR_LLD "Link with lld when the compiler accepts -fuse-ld=lld" ON)
if(QUILLMOOR_LLD AND NOT EMSCRIPTEN)
  check_linker_flag(CXX "-fuse-ld=lld" QUILLMOOR_HAVE_LLD)
  if(QUILLMOOR_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
