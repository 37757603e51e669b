# Warnings are errors on our own code; third-party headers come in as SYSTEM includes.
function(maskfire_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Werror
    -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
    -Wimplicit-fallthrough)
endfunction()

# A layer library from every source file below its folder, so a new file needs no build edit.
function(maskfire_layer target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  maskfire_warnings(${target})
endfunction()
