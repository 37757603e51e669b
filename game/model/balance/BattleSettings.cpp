/*
 * Converts the battle configuration between its JSON form and typed records, and looks records up
 * by item type. Loading runs from LoadFile, which reads and parses the text, to FromJson, which
 * opens a RecordReader for the root and one for each list entry. The readers share one problem
 * list and write straight into the records, so a member that fails keeps its default while the
 * rest are still read. ToJson writes the same member names that FromJson looks for, so the two
 * must change together.
 */
#include "game/model/balance/BattleSettings.h"

#include "framework/import/EntityConverter.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace maskfire {
namespace {

// Wraps the free ToJson: inside BattleSettings::ToJson the plain name would find the member
// function, which hides the free one.
Json Number(float value) {
    return ToJson(value);
}

Json Vector(const glm::vec3& v) {
    return Json::array({Number(v.x), Number(v.y), Number(v.z)});
}

// Writes the enumerator's name, one of the two forms that RecordReader::Type accepts.
std::string TypeName(ItemType type) {
    return std::string(EnumTools::Name(type));
}

// Reads the members of one record, collecting problems with their path.
class RecordReader {
public:
    // Keeps references to the JSON and the problem list, so both must outlive the reader. A value
    // that is no object is reported here, and Find then yields nothing for every key.
    RecordReader(const Json& json, std::string path, std::vector<std::string>& problems)
        : _json(json), _path(std::move(path)), _problems(problems) {
        if (!_json.is_object()) {
            Problem("", "expected an object");
        }
    }

    // An absent number is no problem: `out` keeps its default without a message. Only a member
    // that is present but unreadable is reported.
    void Float(const char* key, float& out) {
        const Json* member = Find(key);
        if (member == nullptr) {
            return;
        }
        JsonError error;
        if (!ReadJsonValue(*member, out, error)) {
            Problem(key, "expected a number");
        }
        // Warnings are listed whether or not the read succeeded, so a value can be accepted and
        // still leave a message.
        for (const std::string& warning : error.Warnings) {
            Problem(key, warning);
        }
    }

    void Text(const char* key, std::string& out) {
        if (const Json* member = Find(key)) {
            if (member->is_string()) {
                out = member->get<std::string>();
            } else {
                Problem(key, "expected a string");
            }
        }
    }

    // All or nothing: `out` is assigned only after all three components are read. For example [1,
    // 2] or [1, 2, "x"] is reported and a Scale stays at its default of 1, 1, 1. An absent vector
    // passes silently, as in Float.
    void Vector(const char* key, glm::vec3& out) {
        const Json* member = Find(key);
        if (member == nullptr) {
            return;
        }
        if (!member->is_array() || member->size() != 3 ||
            !std::all_of(member->begin(), member->end(), [](const Json& v) { return v.is_number(); })) {
            Problem(key, "expected three numbers [x, y, z]");
            return;
        }
        glm::vec3 read{};
        for (int i = 0; i < 3; ++i) {
            // Taken as a double first, so that a number too large for a float can be refused and
            // named in the message instead of being narrowed.
            const std::optional<float> value = NearestFloat((*member)[i].get<double>());
            if (!value) {
                Problem(key, fmt::format("{} is out of the float range", JsonText((*member)[i])));
                return;
            }
            read[i] = *value;
        }
        out = read;
    }

    // Unlike the other members, the type must be present, because the lookups use it as their key.
    // It may be the enumerator's number or its name in any letter case. On failure `out` keeps its
    // default, which is Gun in both records.
    void Type(const char* key, ItemType& out) {
        const Json* member = Find(key);
        if (member == nullptr) {
            Problem(key, "missing");
            return;
        }
        if (member->is_number_integer() && EnumTools::IsDefined<ItemType>(member->get<int32_t>())) {
            out = static_cast<ItemType>(member->get<int32_t>());
            return;
        }
        if (member->is_string()) {
            const std::string name = member->get<std::string>();
            // Names and Values are parallel arrays, so the index of the matching name selects the
            // enumerator.
            for (size_t i = 0; i < EnumTraits<ItemType>::Values.size(); ++i) {
                if (EntityConverter::EqualsIgnoreCase(EnumTraits<ItemType>::Names[i], name)) {
                    out = EnumTraits<ItemType>::Values[i];
                    return;
                }
            }
        }
        Problem(key, fmt::format("unknown ItemType {}", member->dump()));
    }

private:
    // The returned pointer refers into the JSON given to the constructor and is null for an absent
    // key or a value that is no object.
    const Json* Find(const char* key) {
        if (!_json.is_object()) {
            return nullptr;
        }
        const auto it = _json.find(key);
        return it == _json.end() ? nullptr : &*it;
    }
    // An empty key reports the record itself, as in "BattleSettings.Weapons[2]: expected an
    // object"; otherwise the key is appended, as in "BattleSettings.Weapons[2].Scale: ...".
    void Problem(std::string_view key, std::string_view what) {
        _problems.push_back(key.empty() ? fmt::format("{}: {}", _path, what)
                                        : fmt::format("{}.{}: {}", _path, key, what));
    }

    const Json& _json;
    std::string _path;
    std::vector<std::string>& _problems;
};

// The first entry wins when a type occurs twice. The result points into the vector, so adding or
// removing entries can leave it dangling.
template <typename T>
const T* FindByType(const std::vector<T>& list, ItemType type) {
    for (const T& entry : list) {
        if (entry.Type == type) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

const WeaponConfig* BattleSettings::FindWeapon(ItemType type) const {
    return FindByType(Weapons, type);
}

const ProjectileConfig* BattleSettings::FindProjectile(ItemType type) const {
    return FindByType(Projectiles, type);
}

Json BattleSettings::ToJson() const {
    Json json = Json::object();
    json["HitOffset"] = Number(HitOffset);
    Json weapons = Json::array();
    for (const WeaponConfig& w : Weapons) {
        weapons.push_back(Json{{"Type", TypeName(w.Type)},
                               {"Mesh", w.Mesh},
                               {"Scale", Vector(w.Scale)},
                               {"Position", Vector(w.Position)},
                               {"Rotation", Vector(w.Rotation)},
                               {"RightHandPosition", Vector(w.RightHandPosition)},
                               {"RightHandRotation", Vector(w.RightHandRotation)},
                               {"LeftHandPosition", Vector(w.LeftHandPosition)},
                               {"LeftHandRotation", Vector(w.LeftHandRotation)},
                               {"ProjectilePosition", Vector(w.ProjectilePosition)}});
    }
    json["Weapons"] = std::move(weapons);
    Json projectiles = Json::array();
    for (const ProjectileConfig& p : Projectiles) {
        projectiles.push_back(Json{{"Type", TypeName(p.Type)},
                                   {"Scale", Vector(p.Scale)},
                                   {"Rotation", Vector(p.Rotation)},
                                   {"Duration", Number(p.Duration)},
                                   {"Speed", Number(p.Speed)},
                                   {"PushDelay", Number(p.PushDelay)}});
    }
    json["Projectiles"] = std::move(projectiles);
    return json;
}

// Never returns null: even for a root of the wrong kind the caller gets default settings, with the
// reason in `problems`.
std::shared_ptr<BattleSettings> BattleSettings::FromJson(const Json& json, std::vector<std::string>& problems) {
    auto settings = std::make_shared<BattleSettings>();
    RecordReader root(json, "BattleSettings", problems);
    root.Float("HitOffset", settings->HitOffset);
    // The root reader has already reported this case; returning here avoids two further "missing"
    // messages for the lists.
    if (!json.is_object()) {
        return settings;
    }
    // Both lists go through this helper, which reports an absent key or a value that is no array
    // and leaves the list empty.
    const auto readList = [&](const char* key, auto& list, auto readOne) {
        const auto it = json.find(key);
        if (it == json.end()) {
            problems.push_back(fmt::format("BattleSettings.{}: missing", key));
            return;
        }
        if (!it->is_array()) {
            problems.push_back(fmt::format("BattleSettings.{}: expected an array", key));
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            RecordReader reader((*it)[i], fmt::format("BattleSettings.{}[{}]", key, i), problems);
            // An entry is appended even when some of its members failed, so positions in the list
            // match the indices in the messages.
            list.push_back(readOne(reader));
        }
    };
    readList("Weapons", settings->Weapons, [](RecordReader& r) {
        WeaponConfig w;
        r.Type("Type", w.Type);
        r.Text("Mesh", w.Mesh);
        r.Vector("Scale", w.Scale);
        r.Vector("Position", w.Position);
        r.Vector("Rotation", w.Rotation);
        r.Vector("RightHandPosition", w.RightHandPosition);
        r.Vector("RightHandRotation", w.RightHandRotation);
        r.Vector("LeftHandPosition", w.LeftHandPosition);
        r.Vector("LeftHandRotation", w.LeftHandRotation);
        r.Vector("ProjectilePosition", w.ProjectilePosition);
        return w;
    });
    readList("Projectiles", settings->Projectiles, [](RecordReader& r) {
        ProjectileConfig p;
        r.Type("Type", p.Type);
        r.Vector("Scale", p.Scale);
        r.Vector("Rotation", p.Rotation);
        r.Float("Duration", p.Duration);
        r.Float("Speed", p.Speed);
        r.Float("PushDelay", p.PushDelay);
        return p;
    });
    return settings;
}

std::shared_ptr<BattleSettings> BattleSettings::LoadFile(const std::filesystem::path& file,
                                                         std::vector<std::string>& problems) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // A file that could not be opened has already put the stream in its failed state. An empty
    // file passes this test and is left to the parser.
    if (!stream || stream.bad()) {
        problems.push_back(file.string() + ": cannot be read");
        return nullptr;
    }
    Json json;
    std::string error;
    if (!ParseJsonText(text.str(), json, error)) {
        problems.push_back(file.string() + ": not valid JSON: " + error); // names line and column
        return nullptr;
    }
    std::vector<std::string> found;
    auto settings = FromJson(json, found);
    for (std::string& problem : found) {
        problems.push_back(file.string() + ": " + problem);
    }
    return settings;
}

} // namespace maskfire
