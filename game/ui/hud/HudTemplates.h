#pragma once

namespace maskfire {

class TemplateSet;

// The menu between levels (HUD) and the in-level window with its weapon slots and mask display.
void BuildHudTemplates(TemplateSet& set);

} // namespace maskfire
