# Most of a translation unit's compile time is spent parsing the same standard and third-party
# headers (a test file reads some 200,000 lines, nearly all of them json, glm, fmt and gtest).
# The large targets parse them once. Off for tools that dislike precompiled headers.
option(MASKFIRE_PCH "Precompile the common standard and library headers of the large targets" ON)

set(MASKFIRE_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <utility> <vector>
  <fmt/format.h> <nlohmann/json.hpp>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/geometric.hpp>
  <glm/gtc/quaternion.hpp>)

function(maskfire_precompile target)
  if(NOT MASKFIRE_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${MASKFIRE_PCH_HEADERS} ${ARGN})
endfunction()
