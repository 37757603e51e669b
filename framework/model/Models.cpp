#include "framework/model/Models.h"

namespace maskfire {
namespace {

// Freed positions, the most recently freed last: the next registration takes it.
std::vector<size_t>& FreePositions() {
    static std::vector<size_t> positions;
    return positions;
}

// Models taken out of the registry (replaced or removed). Callers may still hold what Get
// returned, or be running inside one of them (a model that replaces itself during its Update),
// so they stay alive until the registry is cleared at the end of the run. Removal is rare:
// registered models normally live for the whole run.
std::vector<std::shared_ptr<BaseModel>>& Retired() {
    static std::vector<std::shared_ptr<BaseModel>> retired;
    return retired;
}

} // namespace

std::vector<Models::Entry>& Models::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

BaseModel* Models::Find(std::type_index key) {
    for (const Entry& entry : Entries()) {
        if (entry.Model && entry.Key == key) {
            return entry.Model.get();
        }
    }
    return nullptr;
}

void Models::Erase(std::type_index key) {
    auto& entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].Model && entries[i].Key == key) {
            Retired().push_back(std::move(entries[i].Model));
            entries[i].Model.reset();
            FreePositions().push_back(i);
            return;
        }
    }
}

void Models::Store(std::type_index key, std::shared_ptr<BaseModel> model) {
    auto& free = FreePositions();
    if (!free.empty()) {
        const size_t position = free.back();
        free.pop_back();
        Entries()[position] = {key, std::move(model)};
        return;
    }
    Entries().push_back({key, std::move(model)});
}

std::vector<std::type_index> Models::Keys() {
    std::vector<std::type_index> keys;
    for (const Entry& entry : Entries()) {
        if (entry.Model) {
            keys.push_back(entry.Key);
        }
    }
    return keys;
}

void Models::Start() {
    for (const Entry& entry : Entries()) {
        if (entry.Model) {
            entry.Model->Start();
        }
    }
}

void Models::Update(float deltaTime) {
    auto& entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (BaseModel* model = entries[i].Model.get()) {
            model->Update(deltaTime);
        }
    }
}

void Models::Clear() {
    Entries().clear();
    FreePositions().clear();
    Retired().clear();
}

} // namespace maskfire
