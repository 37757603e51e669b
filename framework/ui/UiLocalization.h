#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace maskfire {

// How interface texts reach the localization: the localization installs its lookup here. Without
// one (or for an unknown token) the token itself is the text.
namespace UiLocalization {

using Lookup = std::function<std::string(std::string_view token)>;
void SetLookup(Lookup lookup);
std::string Localize(std::string_view token);

} // namespace UiLocalization
} // namespace maskfire
