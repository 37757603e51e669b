#pragma once

namespace maskfire {

class TemplateSet;

// The loot box of the maps: a crate with a lid that swings open, an idle sparkle, a solid case
// and a trigger around it, and the opening bar above it. A map copies it and sets its loot.
void BuildLootBoxTemplates(TemplateSet& set);

} // namespace maskfire
