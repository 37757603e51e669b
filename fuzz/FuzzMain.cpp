// The libFuzzer program of one target, chosen when it is built (MASKFIRE_FUZZ_TARGET).
#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace {

const maskfire::FuzzTarget* g_target = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_target = maskfire::FindFuzzTarget(MASKFIRE_FUZZ_TARGET);
    if (g_target == nullptr) {
        std::fprintf(stderr, "no fuzz target \"%s\"\n", MASKFIRE_FUZZ_TARGET);
        std::abort();
    }
    maskfire::PrepareFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return g_target->Entry(data, size);
}
