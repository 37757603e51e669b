#pragma once

namespace maskfire {

class TemplateSet;

// The inventory window with its loadout slots and action panel, and the pooled list entry.
void BuildInventoryTemplates(TemplateSet& set);

} // namespace maskfire
