#pragma once

namespace maskfire {

class TemplateSet;

// The tutorial overlay window and the pointing finger.
void BuildTutorialTemplates(TemplateSet& set);

} // namespace maskfire
