#pragma once

namespace maskfire {

class TemplateSet;

// The mask selection window with its three offers.
void BuildMaskTemplates(TemplateSet& set);

} // namespace maskfire
