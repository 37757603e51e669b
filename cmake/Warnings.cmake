# Our own code builds without warnings; third-party headers come in as SYSTEM includes.
# Warnings are errors in the tools/ scripts and CI, not in a user's plain build: a newer
# compiler's new (or false) warning must not stop someone from building the game.
option(MASKFIRE_WERROR "Treat compiler warnings as errors" OFF)

function(maskfire_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
    -Wimplicit-fallthrough)
  if(MASKFIRE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # The sanitizers' instrumentation makes GCC see uninitialized reads in the standard library
    # (std::regex, std::function) that are not there.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  if(MASKFIRE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A layer library from every source file below its folder, so a new file needs no build edit.
function(maskfire_layer target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  maskfire_warnings(${target})
  maskfire_precompile(${target})
endfunction()
