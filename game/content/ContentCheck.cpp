/*
 * Checks a content folder and collects what is wrong with it into one list of issues, instead of
 * stopping at the first. Checker::Run goes through the balance sheets, the maps, the battle
 * settings, the asset names and the localization. The order matters: the first step fills _book
 * and _balance and the battle settings step fills _settings, and later steps test these for null
 * and skip what depends on them. RunCheckContent prints the list and returns an exit code, while
 * ContentIsPlayable gives a yes or no and prints only when the answer is no.
 */
#include "game/content/ContentCheck.h"

#include "framework/import/CSVReader.h"
#include "framework/import/ValuesImporter.h"
#include "framework/localization/LocalizationsContainer.h"
#include "framework/localization/TranslationColumns.h"
#include "game/content/GameLocalization.h"
#include "game/content/GameLocalizationsContainer.h"
#include "game/content/MapCheck.h"
#include "game/model/balance/BalanceAssets.h"
#include "platform/render/MeshLibrary.h"
#include "platform/sprites/SpriteRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

namespace maskfire {
namespace {

// The progressions the game evaluates.
constexpr GameParamType REQUIRED_PROGRESSIONS[] = {GameParamType::ExpToLevelUp, GameParamType::Dmg,
                                                   GameParamType::SoftPerPack, GameParamType::EnemyHp,
                                                   GameParamType::EnemyExperience};
// Levels over which the growth curves must stay positive and finite.
constexpr int32_t CHECKED_LEVELS = 100;
constexpr int32_t MAX_LEVEL_ID = GameBalance::MAX_LEVEL_ID;

// The columns that name an element of a list sheet: a second row with the same key would be
// ignored by the lookups, so it is reported.
struct SheetKey {
    const char* Sheet;
    std::vector<const char*> Columns;
};
// The list is built on the first call and then shared. A sheet with several key columns is
// compared on all of them together, so two drop rows may share a Type as long as their class or
// level differs.
const std::vector<SheetKey>& SheetKeys() {
    static const std::vector<SheetKey> keys{
        {"Constants", {"key"}},
        {"PlayerParamsConfig", {"key"}},
        {"EnemiesConfig", {"Type"}},
        {"Items", {"Type"}},
        {"EnemyItems", {"Type"}},
        {"Masks", {"Type"}},
        {"Progressions", {"Type"}},
        {"StageConfigs", {"Id"}},
        {"PlayerLevelsConfig", {"Level"}},
        {"DropConfigs", {"ItemClass", "Type", "Level"}},
    };
    return keys;
}

// Good for one run per object: Run moves the issue list out at the end. The loaded workbook,
// balance and settings are kept as members so that later checks can reuse them without reading the
// files again.
class Checker {
public:
    Checker(std::filesystem::path contentDir, MapChecks maps) : _contentDir(std::move(contentDir)), _maps(maps) {}

    std::vector<ImportIssue> Run() {
        CheckBalance();
        // A balance folder that could not be read leaves _balance null, and the maps cannot be
        // checked without it.
        if (_balance) {
            const std::vector<ImportIssue> maps = CheckMaps(_contentDir, *_balance, _maps);
            _issues.insert(_issues.end(), maps.begin(), maps.end());
        }
        CheckBattleSettings();
        CheckAssetNames();
        CheckLocalization();
        for (ImportIssue& issue : _issues) {
            // The error code overload reports failure through `code` instead of throwing, so an
            // issue whose path cannot be made relative keeps the path it had.
            std::error_code code;
            const auto relative = std::filesystem::relative(issue.File, _contentDir, code);
            // Paths inside the content folder are shortened, so content/localization/a.tsv becomes
            // localization/a.tsv. A result that starts with ".." lies outside the folder and is
            // left in full.
            if (!code && !relative.empty() && relative.native().find("..") != 0) {
                issue.File = relative;
            }
        }
        return std::move(_issues);
    }

private:
    std::filesystem::path BalanceDir() const { return _contentDir / BalanceAssets::BALANCE_FOLDER; }
    // The path is put together from the name alone, so an issue can also name a sheet that does
    // not exist.
    std::filesystem::path SheetPath(const std::string& sheet) const { return BalanceDir() / (sheet + ".tsv"); }

    void Add(const std::filesystem::path& file, int line, std::string what, std::string header = {}) {
        ImportIssue issue;
        issue.File = file;
        issue.Line = line;
        issue.Header = std::move(header);
        issue.What = std::move(what);
        _issues.push_back(std::move(issue));
    }

    // Line of the n-th element read from a sheet (elements come from non-blank data rows).
    int ElementLine(const std::string& sheet, size_t index) const {
        // Without a workbook or the sheet the answer is 0, the same value as for an issue without
        // a line.
        const DataTable* table = _book ? _book->GetTable(sheet) : nullptr;
        if (table == nullptr) {
            return 0;
        }
        size_t seen = 0;
        for (int i = 1; i < table->RowsCount(); ++i) {
            const DataRow* row = table->GetRow(i);
            if (TableImport::IsBlankOrComment(row->GetCell(0))) {
                continue;
            }
            if (seen++ == index) {
                return row->Index + 1;
            }
        }
        return 0;
    }

    // A row with fewer cells than its header fills the rest with zeros, silently.
    void CheckShortRows() {
        // Reads _book without a null check, so it may run only after CheckBalance has loaded the
        // workbook.
        for (const auto& table : _book->Tables) {
            const size_t columns = TableImport::HeaderColumns(*table).size();
            for (int i = 1; i < table->RowsCount(); ++i) {
                const DataRow* row = table->GetRow(i);
                if (TableImport::IsBlankOrComment(row->GetCell(0))) {
                    continue;
                }
                // Only too few cells are reported; a row longer than the header passes. The cast
                // avoids comparing a signed count with an unsigned one.
                if (static_cast<size_t>(row->CellsCount()) < columns) {
                    Add(table->Path, row->Index + 1,
                        fmt::format("the row has {} of the header's {} cells", row->CellsCount(), columns));
                }
            }
        }
    }

    // This overload also fills in the table and the column, for issues that can point at one cell.
    void Add(const DataTable& table, const DataRow& row, int column, std::string header, std::string what) {
        ImportIssue issue;
        issue.File = table.Path;
        issue.Table = table.Name;
        issue.Line = row.Index + 1;
        issue.Column = column;
        issue.Header = std::move(header);
        issue.What = std::move(what);
        _issues.push_back(std::move(issue));
    }

    // 1-based column of a header name, 0 when the header lacks it.
    static int HeaderColumn(const DataTable& table, const std::string& name) {
        const DataRow* header = table.GetRow(0);
        for (int c = 0; header != nullptr && c < header->CellsCount(); ++c) {
            if (header->GetCell(c)->RawData() == name) {
                return header->GetCell(c)->Index + 1;
            }
        }
        return 0;
    }

    // Works on the raw cells rather than on the imported balance, because the line and column of
    // the repeated row are needed for the report.
    void CheckRepeatedKeys() {
        for (const SheetKey& key : SheetKeys()) {
            const DataTable* table = _book->GetTable(key.Sheet);
            if (table == nullptr) {
                continue;
            }
            std::vector<int> positions;
            for (const char* column : key.Columns) {
                const DataRow* header = table->GetRow(0);
                // -1 marks a column that is not in the header. The scan runs to the header's end,
                // so a name that occurs twice gives its last position.
                int position = -1;
                for (int c = 0; header != nullptr && c < header->CellsCount(); ++c) {
                    position = header->GetCell(c)->RawData() == column ? c : position;
                }
                positions.push_back(position);
            }
            if (std::find(positions.begin(), positions.end(), -1) != positions.end()) {
                continue; // a missing column is reported by the import
            }
            std::map<std::string, int> firstLine;
            for (int i = 1; i < table->RowsCount(); ++i) {
                const DataRow* row = table->GetRow(i);
                if (TableImport::IsBlankOrComment(row->GetCell(0))) {
                    continue;
                }
                // The key cells are joined with a space, for example "Weapon Shotgun 3" for a drop
                // row. A cell missing from a short row counts as empty text.
                std::string name;
                for (const int position : positions) {
                    const DataCell* cell = row->GetCell(position);
                    name += (name.empty() ? "" : " ") + (cell != nullptr ? cell->RawData() : std::string());
                }
                const auto [first, added] = firstLine.emplace(name, row->Index + 1);
                if (!added) {
                    // The issue points at the cell of the first key column, even when the key
                    // spans several.
                    const DataCell* cell = row->GetCell(positions.front());
                    Add(*table, *row, cell != nullptr ? cell->Index + 1 : 0, key.Columns.front(),
                        fmt::format("\"{}\" repeats the row of line {}; the game would ignore this one", name,
                                    first->second));
                }
            }
        }
    }

    // For sheets that hold one value per row, with the name in the first cell. The names must
    // match exactly, including case. A missing sheet is passed over here because CheckBalance
    // reports it.
    void CheckConstants(const std::string& sheet, const std::vector<std::string>& names) {
        const DataTable* table = _book->GetTable(sheet);
        if (table == nullptr) {
            return;
        }
        std::set<std::string> keys;
        for (int i = 1; i < table->RowsCount(); ++i) {
            if (const DataCell* cell = table->GetRow(i)->GetCell(0); !TableImport::IsBlankOrComment(cell)) {
                keys.insert(cell->RawData());
            }
        }
        for (const std::string& name : names) {
            if (!keys.contains(name)) {
                Add(SheetPath(sheet), 0, fmt::format("no value for \"{}\"", name));
            }
        }
    }

    // Loads the workbook, checks the raw sheets, imports them and then checks the imported values.
    // The raw checks have to look at the cells themselves, since after the import a missing cell
    // can no longer be told from a real zero.
    void CheckBalance() {
        std::string error;
        _book = CSVReader::ReadFolder(BalanceDir(), "tsv", error);
        // With no workbook there is a single issue, and _balance stays null, which makes the later
        // steps skip whatever needs it.
        if (!_book) {
            Add(BalanceDir(), 0, error);
            return;
        }
        CheckShortRows();
        CheckRepeatedKeys();
        ImportReport report;
        // The balance is kept even if the import reports issues, so the value checks and later
        // steps still run on whatever was read.
        _balance = std::make_shared<GameBalance>();
        ImportValues(*_balance, *_book, report);
        _issues.insert(_issues.end(), report.Issues.begin(), report.Issues.end());

        // Fields fall into three groups: a list has a sheet of its own, a plain value is a row of
        // Constants, and a field with ImportNested is neither and is passed over here. The
        // player's parameters are checked separately below.
        std::vector<std::string> scalars;
        for (const auto& field : GameBalance::Fields()) {
            if (field.IsList) {
                if (_book->GetTable(field.Name) == nullptr) {
                    Add(SheetPath(field.Name), 0, "sheet missing");
                }
            } else if (!field.ImportNested) {
                scalars.push_back(field.Name);
            }
        }
        for (const char* sheet : {"Constants", "PlayerParamsConfig"}) {
            if (_book->GetTable(sheet) == nullptr) {
                Add(SheetPath(sheet), 0, "sheet missing");
            }
        }
        CheckConstants("Constants", scalars);
        std::vector<std::string> player;
        for (const auto& field : PlayerParamsConfig::Fields()) {
            player.push_back(field.Name);
        }
        CheckConstants("PlayerParamsConfig", player);
        CheckBalanceValues();
    }

    void CheckBalanceValues() {
        const GameBalance& b = *_balance;
        const auto constants = SheetPath("Constants");
        // Remembered because the region walk below uses MaxLevelID as its bound; a value out of
        // range would make that walk pointless or very long.
        const bool levelsInRange = b.MaxLevelID >= 1 && b.MaxLevelID <= MAX_LEVEL_ID;
        if (!levelsInRange) {
            Add(constants, 0, fmt::format("MaxLevelID is {}; it must be from 1 to {}", b.MaxLevelID, MAX_LEVEL_ID),
                "MaxLevelID");
        }
        // Compared with MaxLevelID as read, so an invalid MaxLevelID can bring up this issue as
        // well.
        if (b.TutorialLevelID < 1 || b.TutorialLevelID > b.MaxLevelID) {
            Add(constants, 0, "TutorialLevelID must be a region from 1 to MaxLevelID", "TutorialLevelID");
        }
        if (b.MoneyDropCount < 0) {
            Add(constants, 0, "MoneyDropCount must not be negative", "MoneyDropCount");
        }
        const auto player = SheetPath("PlayerParamsConfig");
        if (b.PlayerConfig.Hp <= 0) {
            Add(player, 0, "Hp must be positive", "Hp");
        }
        if (b.PlayerConfig.Speed <= 0.0f) {
            Add(player, 0, "Speed must be positive", "Speed");
        }

        // A run of regions without a stage is one line.
        int32_t missingFrom = 0;
        // With MaxLevelID out of range the walk covers no region, and only the range issue above
        // is reported.
        const int32_t lastRegion = levelsInRange ? b.MaxLevelID : 0;
        // The walk goes one step past the last region. That extra step counts as not missing and
        // so closes a run that reaches the end: with 5 regions and no stage for 4 and 5, step 6
        // reports "regions 4 to 5".
        for (int32_t region = 1; region <= lastRegion + 1; ++region) {
            const bool missing = region <= lastRegion && b.FindStage(region) == nullptr;
            if (missing && missingFrom == 0) {
                missingFrom = region;
            } else if (!missing && missingFrom != 0) {
                Add(SheetPath("StageConfigs"), 0,
                    missingFrom == region - 1
                        ? fmt::format("region {} belongs to no stage", missingFrom)
                        : fmt::format("regions {} to {} belong to no stage", missingFrom, region - 1),
                    "Regions");
                missingFrom = 0;
            }
        }

        // This loop finds enemy types without any row, while the next one checks the values of the
        // rows that exist. Both are needed, since neither notices the other's faults.
        for (const EnemyType type : EnumTraits<EnemyType>::Values) {
            if (type == EnemyType::None) {
                continue;
            }
            if (b.FindEnemyConfig(type) == nullptr) {
                Add(SheetPath("EnemiesConfig"), 0, fmt::format("no config for EnemyType {}", EnumTools::Name(type)),
                    "Type");
            }
        }
        for (size_t i = 0; i < b.EnemiesConfig.size(); ++i) {
            const EnemyConfig& c = b.EnemiesConfig[i];
            // The list index is turned back into a sheet line, which relies on the import keeping
            // the order of the rows.
            const int line = ElementLine("EnemiesConfig", i);
            if (c.Hp <= 0) {
                Add(SheetPath("EnemiesConfig"), line, "Hp must be positive", "Hp");
            }
            if (c.Speed <= 0.0f) {
                Add(SheetPath("EnemiesConfig"), line, "Speed must be positive", "Speed");
            }
            if (c.AttackRange <= 0.0f) {
                Add(SheetPath("EnemiesConfig"), line, "AttackRange (alert range) must be positive", "AttackRange");
            }
        }

        for (const ItemType type : EnumTraits<ItemType>::Values) {
            if (type == ItemType::Soft || type == ItemType::Hard) {
                continue; // currency drops are no items
            }
            // The small medpack needs a row in Items but none in EnemyItems, which is checked for
            // weapons only.
            const bool medpack = type == ItemType::SmallHealth;
            if (b.FindItemConfigByType(type) == nullptr) {
                Add(SheetPath("Items"), 0, fmt::format("no config for item {}", EnumTools::Name(type)), "Type");
            }
            if (!medpack && b.FindEnemyItemConfigByType(type) == nullptr) {
                Add(SheetPath("EnemyItems"), 0, fmt::format("no config for enemy weapon {}", EnumTools::Name(type)),
                    "Type");
            }
        }
        CheckItems("Items", b.Items);
        CheckItems("EnemyItems", b.EnemyItems);

        for (const MaskType type : EnumTraits<MaskType>::Values) {
            if (type != MaskType::None && b.FindMaskConfig(type) == nullptr) {
                Add(SheetPath("Masks"), 0, fmt::format("no config for MaskType {}", EnumTools::Name(type)), "Type");
            }
        }
        for (size_t i = 0; i < b.Masks.size(); ++i) {
            const MaskConfig& m = b.Masks[i];
            if (m.Duration <= 0.0f) {
                Add(SheetPath("Masks"), ElementLine("Masks", i), "Duration must be positive", "Duration");
            }
            // A price of 0 is accepted; only negative ones are reported.
            if (m.Price < 0) {
                Add(SheetPath("Masks"), ElementLine("Masks", i), "Price must not be negative", "Price");
            }
        }

        // Each of these classes needs at least one drop row, whatever its weight or level.
        for (const ItemClass itemClass : {ItemClass::Value, ItemClass::MedPack, ItemClass::Mask, ItemClass::Weapon,
                                          ItemClass::MeleeWeapon, ItemClass::Grenade}) {
            if (b.FindDropConfig(itemClass) == nullptr) {
                Add(SheetPath("DropConfigs"), 0, fmt::format("no drop config for class {}", EnumTools::Name(itemClass)),
                    "ItemClass");
            }
        }
        if (const DataTable* drops = _book->GetTable("DropConfigs")) {
            // Looked up once for all rows. It is 0 when the header has no Weight column.
            const int column = HeaderColumn(*drops, "Weight");
            for (size_t i = 0; i < b.DropConfigs.size(); ++i) {
                if (b.DropConfigs[i].Weight < 0.0f) {
                    ImportIssue issue;
                    issue.File = drops->Path;
                    issue.Table = drops->Name;
                    issue.Line = ElementLine("DropConfigs", i);
                    issue.Column = column;
                    issue.Header = "Weight";
                    issue.What = fmt::format("Weight is {}; it must not be negative", b.DropConfigs[i].Weight);
                    _issues.push_back(std::move(issue));
                }
            }
        }
        // One row is enough: a weapon of any of the three classes with Level 1 or lower and a
        // weight above 0. A shotgun row with Level 2, or with weight 0, does not count.
        bool levelOneLoot = false;
        for (const DropConfig& d : b.DropConfigs) {
            const bool weapon = d.ItemClass == ItemClass::Weapon || d.ItemClass == ItemClass::MeleeWeapon ||
                                d.ItemClass == ItemClass::Grenade;
            levelOneLoot = levelOneLoot || (weapon && d.Level <= 1 && d.Weight > 0.0f);
        }
        if (!levelOneLoot) {
            Add(SheetPath("DropConfigs"), 0, "no weapon a loot box can offer at player level 1", "Level");
        }

        for (const GameParamType type : REQUIRED_PROGRESSIONS) {
            const Progression* p = b.FindProgression(type);
            if (p == nullptr) {
                Add(SheetPath("Progressions"), 0, fmt::format("missing progression {}", EnumTools::Name(type)), "Type");
                continue;
            }
            // Damage, enemy hit points and enemy experience are scaled from a base that belongs to
            // the item or the enemy, not to the curve. For these a base of 1 tests the curve
            // itself; the others use their own Base.
            const double base =
                type == GameParamType::Dmg || type == GameParamType::EnemyHp || type == GameParamType::EnemyExperience
                    ? 1.0
                    : static_cast<double>(p->Base);
            for (int32_t level = 1; level <= CHECKED_LEVELS; ++level) {
                const double value = p->GetValue(level, base, false);
                // The finite test is needed besides the comparison, because NaN <= 0 is false and
                // would pass, as would positive infinity.
                if (!std::isfinite(value) || value <= 0.0) {
                    // FindProgression returns a pointer into b.Progressions, so subtracting the
                    // start of the vector gives the element's index and from it the sheet line.
                    size_t index = static_cast<size_t>(p - b.Progressions.data());
                    Add(SheetPath("Progressions"), ElementLine("Progressions", index),
                        fmt::format("{} is {} at level {}; it must stay positive", EnumTools::Name(type), value,
                                    level));
                    // Only the first bad level is reported, so a broken curve gives one issue
                    // instead of up to 100.
                    break;
                }
            }
        }
    }

    // Used for both the player's and the enemies' items, so the same class needs the same
    // parameters in either sheet.
    void CheckItems(const std::string& sheet, const std::vector<ItemConfig>& items) {
        for (size_t i = 0; i < items.size(); ++i) {
            const ItemConfig& item = items[i];
            const int line = ElementLine(sheet, i);
            std::vector<GameParamType> needed;
            switch (item.Class) {
                case ItemClass::Weapon:
                    needed = {GameParamType::Dmg, GameParamType::AttackSpeed, GameParamType::AttackRange,
                              GameParamType::MaxAmmunition};
                    break;
                case ItemClass::MeleeWeapon:
                    needed = {GameParamType::Dmg, GameParamType::AttackSpeed, GameParamType::AttackRange};
                    break;
                case ItemClass::Grenade:
                    needed = {GameParamType::Dmg, GameParamType::AttackRange, GameParamType::ExplosionRadius,
                              GameParamType::ExplosionDelay};
                    break;
                case ItemClass::MedPack: needed = {GameParamType::Health}; break;
                // Other classes have no required parameters, and the loop below then has nothing
                // to do.
                default: break;
            }
            for (const GameParamType type : needed) {
                const ItemParamConfig* param = item.FindParam(type);
                // Written as a negated comparison so that NaN is rejected too; Value <= 0 would
                // let it through.
                if (param == nullptr || !(param->Value > 0.0f)) {
                    Add(SheetPath(sheet), line,
                        fmt::format("{} {} needs a positive {}", EnumTools::Name(item.Class),
                                    EnumTools::Name(item.Type), EnumTools::Name(type)),
                        "Params");
                }
            }
            if (item.Type == ItemType::Shotgun && item.BulletPerShoot < 1) {
                Add(SheetPath(sheet), line, "a shotgun needs BulletPerShoot of at least 1", "BulletPerShoot");
            }
            // Equal values are accepted and mean a constant scatter.
            if (item.MinScatter > item.MaxScatter) {
                Add(SheetPath(sheet), line, "MinScatter is above MaxScatter", "MinScatter");
            }
        }
    }

    // Checks the settings file by itself first, then against the items of the balance.
    void CheckBattleSettings() {
        const auto file = _contentDir / BalanceAssets::BATTLE_SETTINGS_FILE;
        std::vector<std::string> problems;
        const auto settings = BalanceAssets::LoadBattleSettings(file, problems);
        // Stored before the early return below, so the mesh check can still use the settings when
        // the balance is missing.
        _settings = settings;
        for (const std::string& problem : problems) {
            // A problem text may begin with the file's path. The issue carries the path already,
            // so that beginning is cut off to avoid printing it twice.
            const std::string prefix = file.string() + ": ";
            Add(file, 0, problem.rfind(prefix, 0) == 0 ? problem.substr(prefix.size()) : problem);
        }
        if (!settings || !_balance) {
            return;
        }
        std::set<ItemType> weapons;
        for (const ItemConfig& item : _balance->Items) {
            if (item.Class == ItemClass::Weapon || item.Class == ItemClass::MeleeWeapon ||
                item.Class == ItemClass::Grenade) {
                weapons.insert(item.Type);
                if (settings->FindWeapon(item.Type) == nullptr) {
                    Add(file, 0, fmt::format("no Weapons entry for {}", EnumTools::Name(item.Type)));
                }
            }
            // Only firearms need a projectile entry as well; melee weapons and grenades are done
            // with the Weapons entry above.
            if (item.Class == ItemClass::Weapon && settings->FindProjectile(item.Type) == nullptr) {
                Add(file, 0, fmt::format("no Projectiles entry for firearm {}", EnumTools::Name(item.Type)));
            }
        }
        // Goes over all the projectiles in the settings, including those that no item uses.
        for (const ProjectileConfig& p : settings->Projectiles) {
            if (p.Speed <= 0.0f || p.Duration <= 0.0f) {
                Add(file, 0, fmt::format("projectile {} needs a positive Speed and Duration", EnumTools::Name(p.Type)));
            }
        }
    }

    // Every picture and mesh the balance and the battle settings name must be one the game can
    // draw; a missing one would show the placeholder (or nothing) in play.
    void CheckAssetNames() {
        const SpriteRegistry& sprites = SpriteRegistry::Instance();
        if (_balance) {
            // Takes the sheet and element index along with the sprite key, so a missing picture is
            // reported at the row that names it.
            const auto sprite = [&](const std::string& key, const std::string& sheet, size_t index,
                                    const char* column) {
                if (!sprites.Has(key)) {
                    Add(SheetPath(sheet), ElementLine(sheet, index), fmt::format("no sprite \"{}\"", key), column);
                }
            };
            for (size_t i = 0; i < _balance->Masks.size(); ++i) {
                sprite(_balance->Masks[i].Image, "Masks", i, "Image");
            }
            for (size_t i = 0; i < _balance->StageConfigs.size(); ++i) {
                sprite(_balance->StageConfigs[i].Image, "StageConfigs", i, "Image");
            }
            // Icons are named after the item type.
            for (size_t i = 0; i < _balance->Items.size(); ++i) {
                // No column holds the icon's name, so the issue points at Type, from which the key
                // is made.
                sprite(std::string(EnumTools::Name(_balance->Items[i].Type)), "Items", i, "Type");
            }
            for (size_t i = 0; i < _balance->EnemyItems.size(); ++i) {
                sprite(std::string(EnumTools::Name(_balance->EnemyItems[i].Type)), "EnemyItems", i, "Type");
            }
            for (size_t i = 0; i < _balance->DropConfigs.size(); ++i) {
                sprite(std::string(EnumTools::Name(_balance->DropConfigs[i].Type)), "DropConfigs", i, "Type");
            }
            // The menu shows "map_{n}" for every map; a run of missing ones is one line. Pictures
            // are drawn up to MAX_MAP_PICTURE, so the walk stops there.
            const int32_t maps = _balance->MaxLevelID;
            // Maps above the picture limit are known to have no picture, so they are added to the
            // report after the walk without asking the registry.
            const int32_t walked = std::min(maps, SpriteRegistry::MAX_MAP_PICTURE);
            int32_t missingFrom = 0;
            const auto report = [&](int32_t from, int32_t to) {
                Add(SheetPath("Constants"), 0,
                    from == to ? fmt::format("no sprite \"map_{}\"", from)
                               : fmt::format("no sprites \"map_{}\" to \"map_{}\"", from, to),
                    "MaxLevelID");
            };
            for (int32_t map = 1; map <= walked; ++map) {
                const bool has = sprites.Has(fmt::format("map_{}", map));
                // missingFrom is 0 while no run is open, which works because map numbers start at
                // 1. A map with a picture closes the open run at the map before it.
                if (!has && missingFrom == 0) {
                    missingFrom = map;
                } else if (has && missingFrom != 0) {
                    report(missingFrom, map - 1);
                    missingFrom = 0;
                }
            }
            // An open run is joined with the maps past the limit. Were the limit 10 with 12 maps,
            // missing pictures for 9 and 10 would give one line for 9 to 12, and with 10 present
            // the line would be 11 to 12. With no maps past the limit, an open run ends at the
            // last map.
            if (maps > walked) {
                report(missingFrom != 0 ? missingFrom : walked + 1, maps);
            } else if (missingFrom != 0) {
                report(missingFrom, maps);
            }
        }
        // Needs only the settings, so it stands outside the balance block and runs even if the
        // balance could not be read.
        if (_settings) {
            const auto file = _contentDir / BalanceAssets::BATTLE_SETTINGS_FILE;
            const MeshLibrary& meshes = MeshLibrary::Instance();
            for (const WeaponConfig& weapon : _settings->Weapons) {
                if (!meshes.Has(weapon.Mesh)) {
                    Add(file, 0,
                        fmt::format("Weapons entry {}: no mesh \"{}\"", EnumTools::Name(weapon.Type), weapon.Mesh),
                        "Mesh");
                }
            }
        }
    }

    // Has three parts: empty translations in the raw tables, the import with its check for
    // repeated tokens, and finally whether the tokens the game asks for exist.
    void CheckLocalization() {
        const auto folder = _contentDir / "localization";
        std::string error;
        const auto book = CSVReader::ReadFolder(folder, "tsv", error);
        if (!book) {
            Add(folder, 0, error);
            return;
        }
        ImportReport report;
        // Missing translations, before the normalisation hides them behind the token. A missing
        // column is one warning; its cells are not reported one by one.
        for (const auto& table : book->Tables) {
            // Has to run before the cells are read: the loop below takes the text of language n
            // from cell 1 + n. The returned languages have no column and are skipped there.
            const std::vector<Language> missing = ArrangeTranslationColumns(*table, report);
            for (int i = 1; i < table->RowsCount(); ++i) {
                const DataRow* row = table->GetRow(i);
                const DataCell* token = row->GetCell(0);
                // Rows with the token "empty", in any letter case, may stay untranslated.
                if (TableImport::IsBlankOrComment(token) ||
                    EntityConverter::EqualsIgnoreCase(token->RawData(), "empty")) {
                    continue;
                }
                for (int language = 0; language < LANGUAGE_COUNT; ++language) {
                    if (std::find(missing.begin(), missing.end(), static_cast<Language>(language)) != missing.end()) {
                        continue;
                    }
                    const DataCell* cell = row->GetCell(1 + language);
                    // A row that ends early has no cell here, which counts as a missing
                    // translation just like an empty one.
                    if (cell == nullptr || cell->RawData().empty()) {
                        Add(table->Path, row->Index + 1,
                            fmt::format("\"{}\" has no {} translation", token->RawData(),
                                        EnumTools::Name(static_cast<Language>(language))));
                    }
                }
            }
        }
        const auto container = std::make_shared<GameLocalizationsContainer>();
        // Adds to the same report as the column check above, so the issues of both are copied to
        // the list together.
        ImportValues(*container, *book, report);
        _issues.insert(_issues.end(), report.Issues.begin(), report.Issues.end());

        std::set<std::string> tokens;
        for (const LocalizationData& entry : container->Localization) {
            // insert tells through its second value whether the token was new. Each further
            // occurrence gives another issue.
            if (!tokens.insert(entry.Token).second) {
                Add(folder, 0, fmt::format("token \"{}\" is defined twice", entry.Token));
            }
        }
        // Without a balance the screen tokens at the end are not checked either.
        if (!_balance) {
            return;
        }
        // Looks the token up in lower case, which relies on the imported tokens being lower case
        // as well. Empty tokens are ignored, and the message keeps the original spelling.
        const auto need = [&](const std::string& token, const std::filesystem::path& where) {
            std::string key = token;
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (!key.empty() && !tokens.contains(key)) {
                Add(where, 0, fmt::format("no localization for token \"{}\"", token));
            }
        };
        for (const MaskConfig& m : _balance->Masks) {
            // Each mask needs two entries: the text named in its row and the token derived from
            // its type.
            need(m.Text, SheetPath("Masks"));
            need(GameLocalization::GetToken(m.Type), SheetPath("Masks"));
        }
        for (const EnemyConfig& e : _balance->EnemiesConfig) {
            need(e.Name, SheetPath("EnemiesConfig"));
        }
        for (const StageConfig& s : _balance->StageConfigs) {
            need(s.MapText, SheetPath("StageConfigs"));
        }
        for (const ItemConfig& item : _balance->Items) {
            need(GameLocalization::GetToken(item.Type), SheetPath("Items"));
        }
        for (const std::string_view token : GameLocalization::SCREEN_TOKENS) {
            need(std::string(token), folder);
        }
    }

    std::filesystem::path _contentDir;
    MapChecks _maps;
    // Filled by all the checks in the order they run, and moved out by Run.
    std::vector<ImportIssue> _issues;
    // Null until CheckBalance has read the folder, and still null if that failed. It is kept after
    // the import because ElementLine and the column lookups need the raw rows.
    std::unique_ptr<Workbook> _book;
    std::shared_ptr<GameBalance> _balance;
    // Null when the battle settings could not be loaded; the mesh check is then skipped.
    std::shared_ptr<BattleSettings> _settings;
};

} // namespace

std::vector<ImportIssue> CheckContent(const std::filesystem::path& contentDir, MapChecks maps) {
    // The checks log what they find as the game would; the report is the list.
    return Checker(contentDir, maps).Run();
}

// Returns 0 when nothing but warnings was found and 1 otherwise. Warnings are printed but not
// counted, so "content OK" can follow a list of them.
int RunCheckContent(const std::filesystem::path& contentDir, std::ostream& out) {
    const std::vector<ImportIssue> issues = CheckContent(contentDir);
    size_t problems = 0;
    for (const ImportIssue& issue : issues) {
        out << issue.ToString() << '\n';
        problems += issue.Warning ? 0 : 1;
    }
    if (problems == 0) {
        out << "content OK: " << contentDir.string() << '\n';
        return 0;
    }
    out << problems << (problems == 1 ? " problem" : " problems") << " in " << contentDir.string() << '\n';
    return 1;
}

bool ContentIsPlayable(const std::filesystem::path& contentDir, std::ostream& out) {
    const std::vector<ImportIssue> issues = CheckContent(contentDir, MapChecks::Plans);
    // An empty list passes, and so does one with only warnings, in which case nothing is printed.
    if (std::none_of(issues.begin(), issues.end(), [](const ImportIssue& issue) { return !issue.Warning; })) {
        return true;
    }
    out << "The game cannot start: the content has problems.\n";
    // Once a real problem exists the whole list is printed, warnings included.
    for (const ImportIssue& issue : issues) {
        out << issue.ToString() << '\n';
    }
    return false;
}

} // namespace maskfire
