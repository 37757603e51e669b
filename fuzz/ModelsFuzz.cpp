#include "fuzz/FuzzTargets.h"

#include "game/model/items/ItemsModel.h"
#include "game/session/GameModel.h"

namespace maskfire {
namespace {

template <typename M>
void ReadModel(std::string_view text) {
    M model;
    JsonError error;
    if (ReadEmbeddedJson(text, "_model", model, error)) {
        ToJsonText(model);
    }
}

} // namespace

// The embedded texts of a snapshot without the escaping around them, so the fuzzer mutates
// their JSON directly.
int FuzzModels(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text = FuzzText(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        ReadModel<GameModel>(text);
    } else {
        ReadModel<ItemsModel>(text);
    }
    return 0;
}

} // namespace maskfire
