#pragma once

namespace maskfire {

class TemplateSet;

// The floating numbers over units and their layer, the flying resource icons and their layer.
void BuildFeedbackTemplates(TemplateSet& set);

} // namespace maskfire
