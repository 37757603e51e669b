/*
 * Keeps one lookup for the whole program and passes tokens through it.
 */
#include "framework/ui/UiLocalization.h"

namespace maskfire::UiLocalization {
namespace {
// Built on first use, so a lookup can be installed even during static initialisation.
Lookup& Current() {
    static Lookup lookup;
    return lookup;
}
} // namespace

void SetLookup(Lookup lookup) {
    Current() = std::move(lookup);
}

std::string Localize(std::string_view token) {
    return Current() ? Current()(token) : std::string(token);
}

} // namespace maskfire::UiLocalization
