/*
 * Builds the game's template objects in the running scene and hands their scripts to the template
 * registry. The registered loader makes one inactive holder and wraps it in a TemplateSet, then
 * BuildGameTemplates lets every family add to that set. NewTemplate gives a builder an object
 * below the holder, and Add lists the script that the registry finds it by.
 */
#include "game/content/GameTemplates.h"

#include "framework/tools/TemplateRegistry.h"
#include "game/combat/view/CombatTemplates.h"
#include "game/model/drop/DropTemplates.h"
#include "game/model/drop/LootBoxTemplates.h"
#include "game/tutorial/TutorialTemplates.h"
#include "game/ui/hud/HudTemplates.h"
#include "game/ui/inventory/InventoryTemplates.h"
#include "game/ui/masks/MaskTemplates.h"
#include "game/ui/widgets/FeedbackTemplates.h"
#include "game/ui/widgets/JoystickTemplates.h"
#include "game/ui/windows/ResultTemplates.h"
#include "game/ui/windows/ServiceTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <utility>

namespace maskfire {
namespace {

// Name is used only for the debug log; Build does the work.
struct Family {
    const char* Name;
    TemplateFamily Build;
};

// One line per family; each family's builder lives in the folder of its subsystem.
const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {"Units", &BuildUnitTemplates},           {"Projectiles", &BuildProjectileTemplates},
        {"Grenades", &BuildGrenadeTemplates},     {"WorldBars", &BuildWorldBarTemplates},
        {"Exits", &BuildExitTemplates},           {"Effects", &BuildEffectTemplates},
        {"Drops", &BuildDropTemplates},           {"LootBoxes", &BuildLootBoxTemplates},
        {"Feedback", &BuildFeedbackTemplates},    {"Hud", &BuildHudTemplates},
        {"ResultScreens", &BuildResultTemplates}, {"Joystick", &BuildJoystickTemplates},
        {"Services", &BuildServiceTemplates},     {"Masks", &BuildMaskTemplates},
        {"Tutorial", &BuildTutorialTemplates},    {"Inventory", &BuildInventoryTemplates},
    };
    return families;
}

} // namespace

// The object is created as a child of the holder, so below an inactive holder it is inactive in
// the scene from the start.
GameObject& TemplateSet::NewTemplate(const std::string& name) {
    return _scene->CreateObject(name, _holder);
}

void BuildGameTemplates(TemplateSet& set) {
    for (const Family& family : Families()) {
        // The log shows how many scripts the family listed with Add, not how many objects it made:
        // 12 before and 15 after logs 3.
        const size_t before = set.Templates().size();
        family.Build(set);
        Log::Debug("Templates: {} built {}", family.Name, set.Templates().size() - before);
    }
}

void RegisterGameTemplates() {
    Resources::RegisterLoader<TemplateRegistry>([](const std::string&) -> std::shared_ptr<TemplateRegistry> {
        if (!Engine::Exists()) {
            Log::Error("Templates need a running engine");
            return nullptr;
        }
        Scene& scene = Engine::Current().GetScene();
        GameObject& holder = scene.CreateObject("~Templates");
        // Switched off before the first family builds, so no template is active even for a moment.
        holder.SetActive(false);
        TemplateSet set(scene, holder.GetTransform());
        BuildGameTemplates(set);
        return std::make_shared<TemplateRegistry>(set.Templates());
    });
}

} // namespace maskfire
