#pragma once

#include "game/model/balance/MaskType.h"
#include "game/model/items/ItemClass.h"
#include "game/model/items/ItemType.h"

namespace maskfire {

class DropView;
class TemplateSet;

// Every drop the game can spawn or a map can place: money packs, hard currency, the medpack,
// each mask, and each weapon of the player's items. Picked by class and type (and mask).
void BuildDropTemplates(TemplateSet& set);

// The registered drop template of that class and type (for masks also the mask type), or none.
const DropView* FindDropTemplate(ItemClass itemClass, ItemType itemType, MaskType maskType = MaskType::None);

} // namespace maskfire
