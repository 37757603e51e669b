#pragma once

namespace maskfire {

// Build switches of the developers; nothing reads them at run time.
struct DevFlags {
    static constexpr bool DEV_TOOLS = false;
    static constexpr bool RESET = false;
};

} // namespace maskfire
