#pragma once

// Interface widgets measure and draw text through the text layer.
#include "platform/text/TextRenderer.h"
