#pragma once

namespace maskfire {

class TemplateSet;

// The toasts and their layer, the settings window and the rating window.
void BuildServiceTemplates(TemplateSet& set);

} // namespace maskfire
