/*
 * Keeps the static registry of panels and windows that the typed lookups in the header search.
 * Awake fills the lists and hides the windows, Init then initializes them once, and the per-frame
 * passes visit just the panels registered as updatable. The lists hold plain pointers, so a panel
 * has to leave them before its object is destroyed, which DestroyGui takes care of.
 */
#include "framework/ui/GameUI.h"

#include "framework/tools/EngineExtensionMethods.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/InteractableUIItem.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace maskfire {

GameUI* GameUI::_instance = nullptr;
Transform* GameUI::_root = nullptr;
bool GameUI::_isInitialized = false;
std::vector<BaseUI*> GameUI::_allGuis;
std::vector<BaseWindow*> GameUI::_allWindows;
std::map<std::type_index, BaseUI*> GameUI::_cachedGuis;
std::vector<BaseUI*> GameUI::_updatableGuis;
std::vector<CustomGuiAnim*> GameUI::_customGuiAnims;

void GameUI::Awake() {
    _instance = this;
    _root = transform();
    Owner()->GetScriptsInChildren(_allWindows, true, TypeMatch::Derived);
    Owner()->GetScriptsInChildren(_allGuis, true, TypeMatch::Derived);
    for (const auto& script : Owner()->Scripts()) {
        if (auto* anim = dynamic_cast<CustomGuiAnim*>(script.get())) {
            _customGuiAnims.push_back(anim);
        }
    }
    for (BaseWindow* window : _allWindows) {
        EngineExtensionMethods::Deactivate(*window->Owner());
    }
}

void GameUI::FindNewPanels() {
    if (!_root) {
        return;
    }
    std::vector<BaseWindow*> windows;
    _root->Owner().GetScriptsInChildren(windows, true, TypeMatch::Derived);
    for (BaseWindow* window : windows) {
        // Hiding is limited to windows not yet listed, so a known window that is open stays open.
        if (std::find(_allWindows.begin(), _allWindows.end(), window) == _allWindows.end()) {
            _allWindows.push_back(window);
            EngineExtensionMethods::Deactivate(*window->Owner());
        }
    }
    std::vector<BaseUI*> guis;
    _root->Owner().GetScriptsInChildren(guis, true, TypeMatch::Derived);
    for (BaseUI* gui : guis) {
        if (std::find(_allGuis.begin(), _allGuis.end(), gui) == _allGuis.end()) {
            _allGuis.push_back(gui);
        }
    }
}

void GameUI::OnDestroy() {
    // If a newer manager has already taken over, destroying the older one leaves the newer
    // registered.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void GameUI::Init() {
    if (_isInitialized) {
        return;
    }
    // GetBeforeInit can append to this list while a window initializes; an index stays valid when
    // the vector grows, where an iterator would not.
    for (size_t i = 0; i < _allWindows.size(); ++i) {
        if (_allWindows[i]->IsNotInitialized()) {
            _allWindows[i]->Init();
        }
    }
    _isInitialized = true;
}

void GameUI::UpdateAll(float deltaTime) {
    // Indexing lets UpdateMe register further panels during the pass, and those are reached in the
    // same frame.
    for (size_t i = 0; i < _updatableGuis.size(); ++i) {
        _updatableGuis[i]->UpdateMe(deltaTime);
    }
}

void GameUI::LateUpdateAll() {
    for (size_t i = 0; i < _updatableGuis.size(); ++i) {
        _updatableGuis[i]->LateUpdateMe();
    }
}

void GameUI::UpdateLocalization() {
    for (size_t i = 0; i < _allGuis.size(); ++i) {
        _allGuis[i]->UpdateLocalization();
    }
}

void GameUI::RegisterUpdatableGUI(BaseUI* ui) {
    // Registering twice has no effect, so a panel is not updated twice in a frame.
    if (ui && std::find(_updatableGuis.begin(), _updatableGuis.end(), ui) == _updatableGuis.end()) {
        _updatableGuis.push_back(ui);
    }
}

void GameUI::UnregisterUpdatableGUI(BaseUI* ui) {
    std::erase(_updatableGuis, ui);
}

void GameUI::CloseAllWindows() {
    for (size_t i = 0; i < _allWindows.size(); ++i) {
        if (_allWindows[i]->IsOpened()) {
            _allWindows[i]->Close();
        }
    }
}

void GameUI::StoreCached(std::type_index key, BaseUI* gui) {
    // The first panel stored under a type keeps its place. If Load runs twice for one type, the
    // second copy is logged here and stays in _allGuis, while Get goes on returning the first.
    if (_cachedGuis.contains(key)) {
        Log::Error("GameUI already holds a panel of type {}", TypeNameOf(typeid(*gui)));
        return;
    }
    _cachedGuis[key] = gui;
}

void GameUI::DestroyGui(BaseUI* gui) {
    // Closing comes first, while the panel is still listed and its object still exists.
    if (gui->IsOpened()) {
        gui->Close();
    }
    std::erase(_allGuis, gui);
    if (auto* window = dynamic_cast<BaseWindow*>(gui)) {
        std::erase(_allWindows, window);
    }
    UnregisterUpdatableGUI(gui);
    // Lookups by a base type cache the panel under that type too: every entry must go, or a
    // later Get of the base type hands out the destroyed panel.
    std::erase_if(_cachedGuis, [gui](const auto& entry) { return entry.second == gui; });
    EngineExtensionMethods::Destroy(gui->Owner());
}

// Drops the pointers without destroying any panel, and clears the initialized flag so that Init
// can run again for the next tree.
void GameUI::ResetAll() {
    _instance = nullptr;
    _root = nullptr;
    _isInitialized = false;
    _allGuis.clear();
    _allWindows.clear();
    _cachedGuis.clear();
    _updatableGuis.clear();
    _customGuiAnims.clear();
    BaseWindow::ResetStatics();
    BaseButton::ResetStatics();
    InteractableUIItem::ResetStatics();
}

} // namespace maskfire
