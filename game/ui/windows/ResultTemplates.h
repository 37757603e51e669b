#pragma once

namespace maskfire {

class TemplateSet;

// The result screen with its loot entry, the pause screen and the defeat screen.
void BuildResultTemplates(TemplateSet& set);

} // namespace maskfire
