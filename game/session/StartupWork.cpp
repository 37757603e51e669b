/*
 * Hands the loader a list of small steps for each state, each a function that returns true when it
 * succeeded. The order carries the dependencies: templates and settings come first, then the
 * balance and the models, then the save merged into those models, then the interface, and last the
 * start of the models. Moving a step to another state can leave it without the data it reads.
 * States with no work give an empty list.
 */
#include "game/session/StartupWork.h"

#include "framework/localization/Localization.h"
#include "framework/model/Models.h"
#include "framework/tools/Pool.h"
#include "framework/tools/SingletonAsset.h"
#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/GameUI.h"
#include "game/combat/view/GameEffectModel.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/balance/MathModel.h"
#include "game/model/drop/DropContainer.h"
#include "game/model/items/ItemsModel.h"
#include "game/services/ads/AdModel.h"
#include "game/services/analytics/AnalyticsModel.h"
#include "game/session/GameModel.h"
#include "game/session/GameSave.h"
#include "game/session/GameSettings.h"
#include "game/session/GamepadPause.h"
#include "game/session/InputModel.h"
#include "game/session/MapModel.h"
#include "game/tutorial/TutorialModel.h"
#include "game/ui/GameInterface.h"
#include "game/ui/windows/LanguageChoice.h"
#include "platform/core/Log.h"

namespace maskfire {
namespace {

// Identifies the window manager's subscription to language changes.
const char LANGUAGE_SUBSCRIPTION = 0;

// Merges a stored snapshot into the registered models; without one they keep their defaults.
bool LoadSave() {
    // With no save the models keep the defaults they were created with, and the step still counts
    // as done, so a first run passes through the same states as a later one.
    if (!GameSave::Exists()) {
        GameSave::DeleteSave();
        Log::Info("No saved progress: a new game");
        return true;
    }
    const std::shared_ptr<CitySnapshot> snapshot = GameSave::Load();
    if (!snapshot) {
        return true; // reported by the save; the game goes on from the defaults
    }
    // Models are looked up, not created, so CreateModels must have run in an earlier state. Each
    // lookup is checked by itself: a model that is not registered skips only its own part of the
    // snapshot.
    GameModel* game = Models::Get<GameModel>();
    if (game) {
        game->CopyFrom(*snapshot->Game);
    }
    ItemsModel* items = Models::Get<ItemsModel>();
    if (items) {
        items->TakeItemsFrom(*snapshot->Items);
    }
    // One line a player's support (and the restart checks) can read the progress from.
    if (game && game->CurrentData && items) {
        // Logged after both merges, so the numbers are those the models now hold, not those read
        // from the file.
        Log::Info("Progress loaded: region {}, soft {}, {} items", game->CurrentData->Region(),
                  game->CurrentData->GetParam(GameParamType::Soft, true)->Value(), items->Items().size());
    }
    return true;
}

} // namespace

// The calls stand in the order in which the models start and update, so inserting or moving a line
// changes which model runs before which.
void CreateModels() {
    Models::Add<GameModel>(false, true);
    Models::Add<MathModel>(false, true);
    Models::Add<MapModel>(false, true);
    Models::Add<InputModel>(false, true);
    Models::Add<AdModel>(false, true);
    Models::Add<AnalyticsModel>(false, true);
    Models::Add<GameEffectModel>(false, true);
    Models::Add<ItemsModel>(false, true);
    Models::Add<DropContainer>(false, true);
    Models::Add<TutorialModel>(false, true);
    Models::Add<GamepadPause>(false, true);
}

std::vector<LoaderModel::LoadingAction> StartupWork(LoaderState state) {
    switch (state) {
        case LoaderState::Started:
            return {
                [] {
                    // Registers the templates before anything is copied from them; the tutorial
                    // finger, for one, is made from this registry.
                    TemplateRegistry::Init();
                    return true;
                },
                [] {
                    GameSettings::Load();
                    // Runs after the settings are loaded and before any screen is added, so the
                    // interface is built with the remembered language already applied.
                    LanguageChoice::ApplyRemembered();
                    return true;
                },
            };
        case LoaderState::InitializingComponents:
            return {
                [] {
                    SingletonAsset<GameBalance>::Init();
                    // The one step here that can report failure: without the balance asset it
                    // returns false, while a missing or unreadable save still returns true.
                    if (!SingletonAsset<GameBalance>::Instance()) {
                        Log::Error("Can`t load GameBalance");
                        return false;
                    }
                    return true;
                },
                [] {
                    CreateModels();
                    return true;
                },
                [] {
                    Pool::Init(nullptr);
                    return true;
                },
                [] {
                    // Texts of the interface follow the language.
                    Localization::LanguageChangedEvent().Unsubscribe(&LANGUAGE_SUBSCRIPTION);
                    // The key is the constant's address, not its value. Unsubscribing with the
                    // same key first leaves one handler however often start-up runs in this
                    // process.
                    Localization::LanguageChangedEvent().Subscribe(&LANGUAGE_SUBSCRIPTION,
                                                                   [] { GameUI::UpdateLocalization(); });
                    return true;
                },
            };
        case LoaderState::LoadingSave: return {&LoadSave};
        case LoaderState::Finishing:
            return {
                [] {
                    // The screens have to be added before the panels are searched for, and both
                    // come before the interface is initialised.
                    GameInterface::AddScreens();
                    GameUI::FindNewPanels();
                    GameUI::Init();
                    return true;
                },
                [] {
                    // Writes the state just merged from the save, or the defaults of a new game,
                    // before Models::Start lets the models act on it.
                    GameSave::Save();
                    if (const GameModel* game = Models::Get<GameModel>()) {
                        Log::Debug("Saved on region {}", game->GetCurrentRegion());
                    }
                    return true;
                },
                [] {
                    Models::Start();
                    return true;
                },
            };
        case LoaderState::None:
        case LoaderState::Finished: break;
    }
    return {};
}

} // namespace maskfire
