#pragma once

#include "framework/model/BaseBehaviour.h"
#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/BaseWindow.h"
#include "framework/ui/CustomGuiAnim.h"

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace maskfire {

// The window manager on the root of the interface tree. Add it after the tree is built: it
// finds every panel and window below it when it is attached, hides the windows, initializes
// them once when loading finishes, hands out panels by type, refreshes texts on a language
// change and updates the opened panels that asked for it. All of its state is static.
class GameUI : public BaseBehaviour {
public:
    GameUI() = default;
    GameUI(const GameUI& other) : BaseBehaviour(other) {}

    static Transform* Root() { return _root; }
    static bool IsInitialized() { return _isInitialized; }

    // The manager on the interface tree (none before one is attached).
    static GameUI* Instance() { return _instance; }

    static void Init();
    // Takes in panels built below the root after the manager was attached (their windows are
    // hidden), in tree order; panels it already knows stay where they are.
    static void FindNewPanels();
    // The per-frame passes over the updatable panels; the frame loop calls the static forms.
    void UpdateMe(float deltaTime) override { UpdateAll(deltaTime); }
    void LateUpdateMe() override { LateUpdateAll(); }
    static void UpdateAll(float deltaTime);
    static void LateUpdateAll();
    static void UpdateLocalization();

    template <typename T>
    static T* Get() {
        const std::type_index key(typeid(T));
        if (const auto found = _cachedGuis.find(key); found != _cachedGuis.end()) {
            return dynamic_cast<T*>(found->second);
        }
        for (BaseUI* gui : _allGuis) {
            if (T* typed = dynamic_cast<T*>(gui)) {
                _cachedGuis[key] = gui;
                return typed;
            }
        }
        T* copy = TemplateRegistry::CopyTemplate<T>(_root, {}, true);
        if (!copy) {
            return nullptr;
        }
        copy->Init();
        _allGuis.push_back(copy);
        _cachedGuis[key] = copy;
        return copy;
    }

    template <typename T>
    static std::vector<T*> GetAll() {
        std::vector<T*> all;
        for (BaseUI* gui : _allGuis) {
            if (T* typed = dynamic_cast<T*>(gui)) {
                all.push_back(typed);
            }
        }
        return all;
    }

    template <typename T>
    static T* GetBeforeInit() {
        for (BaseWindow* window : _allWindows) {
            if (T* typed = dynamic_cast<T*>(window)) {
                return typed;
            }
        }
        T* copy = TemplateRegistry::CopyTemplate<T>(_root, {}, true);
        if (copy) {
            _allWindows.push_back(copy);
        }
        return copy;
    }

    template <typename T>
    static T* Load(Transform* parent) {
        T* copy = TemplateRegistry::CopyTemplate<T>(parent, {}, true);
        if (!copy) {
            return nullptr;
        }
        copy->Init();
        _allGuis.push_back(copy);
        StoreCached(std::type_index(typeid(T)), copy);
        return copy;
    }

    template <typename T>
    static void Destroy() {
        for (BaseUI* gui : _allGuis) {
            if (dynamic_cast<T*>(gui)) {
                DestroyGui(gui);
                return;
            }
        }
    }

    template <typename T>
    static T* GetCustomGuiAnimSetup() {
        for (CustomGuiAnim* anim : _customGuiAnims) {
            if (T* typed = dynamic_cast<T*>(anim)) {
                return typed;
            }
        }
        return nullptr;
    }

    static void RegisterUpdatableGUI(BaseUI* ui);
    static void UnregisterUpdatableGUI(BaseUI* ui);
    void CloseAllWindows();

    static const std::vector<BaseUI*>& AllGuis() { return _allGuis; }
    static const std::vector<BaseWindow*>& AllWindows() { return _allWindows; }
    static const std::vector<BaseUI*>& UpdatableGuis() { return _updatableGuis; }

    // Forgets every list and the interface statics of windows and buttons (a new run, a test).
    static void ResetAll();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void StoreCached(std::type_index key, BaseUI* gui);
    static void DestroyGui(BaseUI* gui);

    static GameUI* _instance;
    static Transform* _root;
    static bool _isInitialized;
    static std::vector<BaseUI*> _allGuis;
    static std::vector<BaseWindow*> _allWindows;
    static std::map<std::type_index, BaseUI*> _cachedGuis;
    static std::vector<BaseUI*> _updatableGuis;
    static std::vector<CustomGuiAnim*> _customGuiAnims;
};

} // namespace maskfire
