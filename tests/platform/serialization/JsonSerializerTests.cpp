/*
 * Turns small records into JSON text and back and compares the results with exact strings, bit
 * patterns, error messages and warnings. Each record lists what it saves in a static DescribeJson,
 * ToJsonText writes it in that order and FromJsonText fills an object that has already been
 * constructed. Reading ends in a JsonStatus: a wrong type or damaged text makes it not Ok, while a
 * value the member cannot hold leaves it Ok with a warning and the old value in place. Changing a
 * default or the order of fields changes the expected strings.
 */
#include "platform/serialization/JsonSerializer.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cfloat>

#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <random>
#include <tuple>

namespace maskfire {
namespace {

// Records shaped like the game's saved numbers: a base with a derived record, nested records,
// lists, enums and private members.
enum class ParamType : int32_t { None = 0, Soft = 1, Dmg = 5 };
} // namespace

// The specialization has to stand in a namespace that encloses the primary template, so the
// unnamed namespace is closed before it and opened again after it.
template <>
struct EnumTraits<ParamType> {
    // The numbers have gaps, 2 to 4 being no members, so a value is valid only if it is in this
    // list; a check between lowest and highest would let 3 through. Names follows the same order.
    static constexpr std::array Values{ParamType::None, ParamType::Soft, ParamType::Dmg};
    static constexpr std::array<std::string_view, 3> Names{"None", "Soft", "Dmg"};
};

namespace {

class Number {
public:
    static void DescribeJson(JsonFieldTable<Number>& fields) {
        fields.Field("_sourceValue", &Number::_sourceValue)
            .Field("_value", &Number::_value)
            .Field("_boostK", &Number::_boostK);
    }
    // One call fills two saved members, which is why a value that cannot be written is logged
    // twice for each record further down.
    void Set(float value) { _sourceValue = _value = value; }
    float Value() const { return _value; }
    float BoostK() const { return _boostK; }

private:
    float _sourceValue = 0.0f;
    float _value = 0.0f;
    // The default is not zero, so the tests can tell a constructed record from a zeroed one when
    // the text leaves this member out.
    float _boostK = 1.0f;
    float _delta = 0.0f; // not saved
};

class Param : public Number {
public:
    static void DescribeJson(JsonFieldTable<Param>& fields) {
        fields.Base<Number>().Field("_type", &Param::_type).Field("_level", &Param::_level);
    }
    ParamType _type = ParamType::None;
    int32_t _level = 1;
};

struct Inventory {
    static void DescribeJson(JsonFieldTable<Inventory>& fields) {
        fields.Field("_chosen", &Inventory::_chosen)
            .Field("_name", &Inventory::_name)
            .Field("_params", &Inventory::_params)
            .Field("_target", &Inventory::_target)
            .Field("_optional", &Inventory::_optional)
            .Field("_big", &Inventory::_big);
    }
    bool _chosen = false;
    std::string _name = "default";
    std::vector<Param> _params;
    Number _target;
    std::unique_ptr<Number> _optional;
    int64_t _big = 0;
};

// Hooks: a derived text is produced before writing and parsed back after reading.
struct Envelope {
    static void DescribeJson(JsonFieldTable<Envelope>& fields) {
        fields.Field("Version", &Envelope::Version).Field("_innerStr", &Envelope::_innerStr);
    }
    // Rebuilds _innerStr from Inner, since only the string is in the field table; a change to
    // Inner reaches the text through this call alone.
    void OnBeforeSerialize() {
        ++BeforeCalls;
        _innerStr = ToJsonText(Inner);
    }
    void OnAfterDeserialize() {
        ++AfterCalls;
        // The result of the inner read goes into InnerStatus and not to the caller, so a broken
        // inner text does not fail the read of the outer record.
        InnerStatus = FromJsonText(_innerStr, Inner);
    }
    int32_t Version = 0;
    Param Inner; // not written directly
    std::string _innerStr;
    int BeforeCalls = 0;
    int AfterCalls = 0;
    JsonStatus InnerStatus;
};

struct Nested {
    static void DescribeJson(JsonFieldTable<Nested>& fields) { fields.Field("Items", &Nested::Items); }
    std::vector<Envelope> Items;
};

TEST(JsonSerializer, WritesBaseMembersFirstInDeclarationOrder) {
    Param param;
    param.Set(0.1f);
    param._type = ParamType::Dmg;
    param._level = 3;
    // An enum is written as its number, here 5 for Dmg, and a float with a whole value has no
    // decimal point.
    EXPECT_EQ(ToJsonText(param), R"({"_sourceValue":0.1,"_value":0.1,"_boostK":1,"_type":5,"_level":3})");
}

TEST(JsonSerializer, RoundTripKeepsMemberOrderAndFloatText) {
    Inventory inventory;
    inventory._chosen = true;
    inventory._name = "Shotgun \"pump\"\n";
    for (const float value : {0.3f, 1e-7f, 123456.79f, -2.5e20f}) {
        Param param;
        param.Set(value);
        param._type = ParamType::Soft;
        inventory._params.push_back(param);
    }
    inventory._target.Set(16777216.0f);
    // This is -(2^53 + 1), which a double cannot hold, so the digits survive only if the number
    // stays an integer on both ways.
    inventory._big = -9007199254740993;
    const std::string text = ToJsonText(inventory);
    EXPECT_EQ(text, R"({"_chosen":true,"_name":"Shotgun \"pump\"\n","_params":[)"
                    R"({"_sourceValue":0.3,"_value":0.3,"_boostK":1,"_type":1,"_level":1},)"
                    R"({"_sourceValue":1e-07,"_value":1e-07,"_boostK":1,"_type":1,"_level":1},)"
                    R"({"_sourceValue":123456.79,"_value":123456.79,"_boostK":1,"_type":1,"_level":1},)"
                    R"({"_sourceValue":-2.5e+20,"_value":-2.5e+20,"_boostK":1,"_type":1,"_level":1}],)"
                    R"("_target":{"_sourceValue":16777216,"_value":16777216,"_boostK":1},"_optional":null,)"
                    R"("_big":-9007199254740993})");

    Inventory read;
    ASSERT_TRUE(FromJsonText(text, read)) << FromJsonText(text, read).Error();
    ASSERT_EQ(read._params.size(), 4u);
    EXPECT_EQ(read._params[1].Value(), 1e-7f);
    EXPECT_EQ(read._params[3].Value(), -2.5e20f);
    EXPECT_EQ(read._target.Value(), 16777216.0f);
    EXPECT_EQ(read._big, -9007199254740993);
    EXPECT_EQ(ToJsonText(read), text);
}

TEST(JsonSerializer, FloatTextIsShortestAndReadsBackExactly) {
    // The text is the shortest that reads back as the same float: 0.1f is really about 0.100000001
    // and still gives 0.1, the smallest float gives 1e-45, and negative zero keeps its sign.
    const std::pair<float, const char*> known[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-0.0f, "-0"},
        {1e20f, "1e+20"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"},
        {0.3f, "0.3"},
        {2.5f, "2.5"},
    };
    for (const auto& [value, text] : known) {
        EXPECT_EQ(FloatText(value), text);
    }
    // The ends of the range: the text of the largest float reads as a double just above it.
    for (const float edge : {FLT_MAX, -FLT_MAX, FLT_MIN, 1e-45f}) {
        Number number;
        number.Set(edge);
        Number read;
        // The reader has to round such a double to FLT_MAX, although 1e39 is refused as out of
        // range in a later test.
        ASSERT_TRUE(FromJsonText(ToJsonText(number), read)) << edge;
        EXPECT_EQ(std::bit_cast<uint32_t>(read.Value()), std::bit_cast<uint32_t>(edge));
    }
    // Through the whole path (record → text → parser → record) for many bit patterns.
    std::mt19937 random(7);
    // The fixed seed gives the same patterns in each run. Infinities and NaNs, about one pattern
    // in 256, are skipped because JSON has no text for them.
    for (int i = 0; i < 60000; ++i) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (!std::isfinite(value)) {
            continue;
        }
        Number number;
        number.Set(value);
        const std::string text = ToJsonText(number);
        Number read;
        ASSERT_TRUE(FromJsonText(text, read));
        // Comparing bits also tells -0 from 0, which == treats as equal.
        ASSERT_EQ(std::bit_cast<uint32_t>(read.Value()), std::bit_cast<uint32_t>(value)) << text;
        char shortest[32];
        const auto end = std::to_chars(shortest, shortest + sizeof(shortest), value).ptr;
        ASSERT_NE(text.find(std::string(shortest, end)), std::string::npos) << text;
    }
}

TEST(JsonSerializer, MissingMembersKeepConstructedValues) {
    Inventory read;
    // One element is put in beforehand so that a reader which emptied the list for a missing
    // member would be noticed.
    read._params.resize(1);
    // The unknown member is skipped without an error, and _target is changed in place: _value
    // becomes 4 while _boostK stays 1.
    ASSERT_TRUE(FromJsonText(R"({"_chosen":true,"_target":{"_value":4},"unknown":[1,2]})", read));
    EXPECT_TRUE(read._chosen);
    EXPECT_EQ(read._name, "default");
    EXPECT_EQ(read._params.size(), 1u); // absent list untouched
    EXPECT_EQ(read._target.Value(), 4.0f);
    EXPECT_EQ(read._target.BoostK(), 1.0f);

    Param param;
    ASSERT_TRUE(FromJsonText(R"({"_type":1})", param));
    EXPECT_EQ(param._type, ParamType::Soft);
    EXPECT_EQ(param._level, 1);
    EXPECT_EQ(param.BoostK(), 1.0f);
}

TEST(JsonSerializer, ListElementsAndOwnedRecordsStartFromConstruction) {
    Inventory read;
    ASSERT_TRUE(FromJsonText(R"({"_params":[{"_level":7},{}],"_optional":{"_value":2}})", read));
    ASSERT_EQ(read._params.size(), 2u);
    EXPECT_EQ(read._params[0]._level, 7);
    EXPECT_EQ(read._params[1]._level, 1);
    EXPECT_EQ(read._params[1].BoostK(), 1.0f);
    ASSERT_TRUE(read._optional);
    EXPECT_EQ(read._optional->Value(), 2.0f);
    EXPECT_EQ(read._optional->BoostK(), 1.0f);
}

// A message starts with the path to the member, built from names, dots and list indices such as
// _params[1]._type; when the root itself has the wrong type there is no path.
TEST(JsonSerializer, WrongTypesAndDamagedTextAreErrorsNamingTheMember) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"_chosen":1})", "_chosen: expected true or false, found number"},
        {R"({"_name":3})", "_name: expected a string, found number"},
        {R"({"_params":{}})", "_params: expected an array, found object"},
        {R"({"_params":[{},{"_type":"Dmg"}]})", "_params[1]._type: expected an integer, found string"},
        {R"({"_target":{"_value":"x"}})", "_target._value: expected a number, found string"},
        {R"({"_params":[{},{"_sourceValue":true}]})", "_params[1]._sourceValue: expected a number, found boolean"},
        {R"({"_target":[]})", "_target: expected an object, found array"},
        {R"([1,2])", "expected an object, found array"},
    };
    for (const auto& [text, message] : cases) {
        Inventory read;
        const JsonStatus status = FromJsonText(text, read);
        EXPECT_FALSE(status.Ok()) << text;
        EXPECT_EQ(status.Error(), message) << text;
    }
    for (const char* damaged : {"", "{\"_chosen\":tru", "{\n\"_name\": \"a\",\n}", "\xff\xfe"}) {
        Inventory read;
        const JsonStatus status = FromJsonText(damaged, read);
        EXPECT_FALSE(status.Ok()) << damaged;
        EXPECT_NE(status.Error().find("parse error"), std::string::npos) << status.Error();
    }
    Inventory read;
    EXPECT_NE(FromJsonText("{\n\"_name\": \"a\",\n}", read).Error().find("line 3"), std::string::npos);
    // Beyond the double range: the library's out-of-range error, caught like a parse error.
    const JsonStatus overflow = FromJsonText(R"({"_target":{"_value":1e309}})", read);
    EXPECT_FALSE(overflow.Ok());
    EXPECT_NE(overflow.Error().find("1e309"), std::string::npos) << overflow.Error();
}

struct Ranged {
    static void DescribeJson(JsonFieldTable<Ranged>& fields) {
        fields.Field("_region", &Ranged::_region, {.Min = 1}).Field("_percent", &Ranged::_percent, {0.0f, 1.0f});
    }
    int32_t _region = 1;
    float _percent = 0.5f;
};

TEST(JsonSerializer, ValuesTheMemberCannotHoldAreNotTakenAndTheRestIsRead) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"_params":[{"_type":77,"_level":4}]})", "_params[0]._type: 77 is no member of the enumeration; kept 0"},
        {R"({"_params":[{"_type":-1,"_level":4}]})", "_params[0]._type: -1 is no member of the enumeration; kept 0"},
        {R"({"_params":[{"_level":1.5,"_type":5}]})", "_params[0]._level: 1.5 is not a whole number; kept 1"},
        {R"({"_params":[{"_level":4294967296,"_type":5}]})",
         "_params[0]._level: 4294967296 is out of the member's range; kept 1"},
        {R"({"_params":[{"_level":-1e30,"_type":5}]})",
         "_params[0]._level: -1e+30 is out of the member's range; kept 1"},
        {R"({"_params":[{"_level":null,"_type":5}]})",
         "_params[0]._level: null is read as missing; the member keeps its value"},
    };
    // Each text pairs one value that is refused with one that fits, so Ok, a single warning and
    // the fitting value together show that reading went on. 4294967296 is 2^32 and would become 0
    // if it were just cut to 32 bits.
    for (const auto& [text, warning] : cases) {
        Inventory read;
        const JsonStatus status = FromJsonText(text, read);
        ASSERT_TRUE(status.Ok()) << text << ": " << status.Error();
        EXPECT_EQ(status.Warnings(), std::vector<std::string>{warning}) << text;
        ASSERT_EQ(read._params.size(), 1u);
        const Param& param = read._params[0];
        EXPECT_TRUE(param._level == 1 || param._level == 4) << text;
        EXPECT_TRUE(param._type == ParamType::None || param._type == ParamType::Dmg) << text;
    }

    Inventory read;
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38. Null for _optional
    // gives no warning, because an empty owner is a valid value there.
    const JsonStatus status =
        FromJsonText(R"({"_chosen":null,"_target":{"_value":1e39,"_boostK":2},"_optional":null,"_name":"x"})", read);
    ASSERT_TRUE(status.Ok()) << status.Error();
    EXPECT_EQ(status.Warnings(),
              (std::vector<std::string>{"_chosen: null is read as missing; the member keeps its value",
                                        "_target._value: 1e+39 is out of the float range; kept 0"}));
    EXPECT_FALSE(read._chosen);
    EXPECT_EQ(read._target.Value(), 0.0f);
    EXPECT_EQ(read._target.BoostK(), 2.0f);
    EXPECT_EQ(read._optional, nullptr);
    EXPECT_EQ(read._name, "x");

    const std::tuple<const char*, int32_t, float, const char*> ranged[] = {
        {R"({"_region":-5})", 1, 0.5f, "_region: -5 is below 1; kept 1"},
        {R"({"_region":0,"_percent":0.25})", 1, 0.25f, "_region: 0 is below 1; kept 1"},
        {R"({"_region":7,"_percent":1.5})", 7, 0.5f, "_percent: 1.5 is above 1; kept 0.5"},
    };
    for (const auto& [text, region, percent, warning] : ranged) {
        Ranged value;
        const JsonStatus read = FromJsonText(text, value);
        ASSERT_TRUE(read.Ok()) << text;
        EXPECT_EQ(read.Warnings(), std::vector<std::string>{warning}) << text;
        EXPECT_EQ(value._region, region) << text;
        EXPECT_EQ(value._percent, percent) << text;
    }
}

struct Shared {
    static void DescribeJson(JsonFieldTable<Shared>& fields) { fields.Field("_numbers", &Shared::_numbers); }
    std::vector<std::shared_ptr<Number>> _numbers;
};

// A null element becomes a constructed Number and keeps its place, so the list has two entries and
// the second is still at index 1; the same null in a single owner such as _optional leaves it
// empty.
TEST(JsonSerializer, AListNeverHoldsAnEmptyOwner) {
    Shared read;
    const JsonStatus status = FromJsonText(R"({"_numbers":[null,{"_value":3}]})", read);
    ASSERT_TRUE(status.Ok()) << status.Error();
    EXPECT_EQ(status.Warnings(), std::vector<std::string>{"_numbers[0]: null is read as a default element"});
    ASSERT_EQ(read._numbers.size(), 2u);
    ASSERT_NE(read._numbers[0], nullptr);
    EXPECT_EQ(read._numbers[0]->BoostK(), 1.0f);
    EXPECT_EQ(read._numbers[1]->Value(), 3.0f);
}

TEST(JsonSerializer, TextNestedTooDeeplyIsRefusedBeforeParsing) {
    const auto nested = [](int depth, const std::string& inner) {
        return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
    };
    // The opening brace is level 1 and the text before the brackets takes 11 columns, so bracket n
    // is level n + 1 at column 11 + n. Level 257 is thus bracket 256 at column 267, the same for
    // each depth tried, since the check stops at the first bracket past the limit.
    for (const int depth : {MAX_JSON_DEPTH + 1, 22000, 200000}) {
        Inventory read;
        const JsonStatus status = FromJsonText("{\"_params\":" + nested(depth, "") + "}", read);
        EXPECT_FALSE(status.Ok()) << depth;
        EXPECT_EQ(status.Error(), "nested deeper than 256 levels at line 1, column 267") << depth;
    }
    Json json;
    std::string error;
    // The limit is inclusive: 256 brackets around a number still parse.
    EXPECT_TRUE(ParseJsonText(nested(MAX_JSON_DEPTH, "1"), json, error)) << error;
    // Brackets inside strings are text, escaped quotes do not end a string.
    const std::string text = "{\"_name\":\"\\\"" + std::string(5000, '[') + "\"}";
    Inventory read;
    ASSERT_TRUE(FromJsonText(text, read)) << FromJsonText(text, read).Error();
    EXPECT_EQ(read._name.size(), 5001u);
    EXPECT_FALSE(ParseJsonText("\n\n  " + nested(300, ""), json, error));
    EXPECT_EQ(error, "nested deeper than 256 levels at line 3, column 259");
}

TEST(JsonSerializer, NumbersJsonCannotHoldAreWrittenFiniteAndLogged) {
    Inventory inventory;
    inventory._params.resize(3);
    inventory._params[0].Set(std::numeric_limits<float>::quiet_NaN());
    inventory._params[1].Set(std::numeric_limits<float>::infinity());
    inventory._params[2].Set(-std::numeric_limits<float>::infinity());
    // Must exist before ToJsonText runs, as the errors are logged during the write.
    LogCapture log;
    const std::string text = ToJsonText(inventory);
    EXPECT_NE(text.find(R"({"_sourceValue":0,"_value":0,"_boostK":1,"_type":0,"_level":1})"), std::string::npos);
    EXPECT_NE(text.find(R"({"_sourceValue":3.4028235e+38,"_value":3.4028235e+38,)"), std::string::npos);
    EXPECT_NE(text.find(R"({"_sourceValue":-3.4028235e+38,"_value":-3.4028235e+38,)"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_params[0]._sourceValue is nan, which JSON cannot hold; 0 is written"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_params[1]._value is inf"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_params[2]._value is -inf"));
    // Three records times the two members that Set fills; _boostK is finite and adds nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), 6u);

    Inventory read;
    const JsonStatus status = FromJsonText(text, read);
    ASSERT_TRUE(status.Ok()) << status.Error();
    EXPECT_TRUE(status.Warnings().empty());
    // Infinity was written as the largest float, so the round trip ends there and not at infinity;
    // FloatText itself still gives nan, the replacement being made by the writer.
    EXPECT_EQ(read._params[1].Value(), std::numeric_limits<float>::max());
    EXPECT_EQ(FloatText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(JsonSerializer, HooksRunBeforeWritingAndAfterReadingAlsoWhenNested) {
    Nested nested;
    nested.Items.resize(2);
    nested.Items[1].Inner._level = 9;
    const std::string text = ToJsonText(nested);
    // The counters are read on the source objects, so the hook ran on the list elements themselves
    // and once for each.
    EXPECT_EQ(nested.Items[0].BeforeCalls, 1);
    EXPECT_EQ(nested.Items[1].BeforeCalls, 1);
    EXPECT_EQ(text, R"({"Items":[{"Version":0,"_innerStr":"{\"_sourceValue\":0,\"_value\":0,\"_boostK\":1,\"_type\":0,)"
                    R"(\"_level\":1}"},{"Version":0,"_innerStr":"{\"_sourceValue\":0,\"_value\":0,\"_boostK\":1,)"
                    R"(\"_type\":0,\"_level\":9}"}]})");

    Nested read;
    ASSERT_TRUE(FromJsonText(text, read));
    ASSERT_EQ(read.Items.size(), 2u);
    EXPECT_EQ(read.Items[1].AfterCalls, 1);
    EXPECT_EQ(read.Items[1].Inner._level, 9);

    Envelope broken;
    // The outer text is valid, and only the string inside it stops after the colon. The read
    // succeeds and the failure shows in InnerStatus.
    ASSERT_TRUE(FromJsonText(R"({"_innerStr":"{\"_level\":"})", broken));
    EXPECT_FALSE(broken.InnerStatus.Ok());
}

struct Converted {
    static void DescribeJson(JsonFieldTable<Converted>& fields) {
        // No member is called Percent: the getter turns Ratio 0.25 into 25 with any fraction cut
        // off, and the setter turns 75 into 0.75.
        fields.Property<int32_t>(
            "Percent", [](Converted& c) { return static_cast<int32_t>(c.Ratio * 100.0f); },
            [](Converted& c, int32_t percent) { c.Ratio = static_cast<float>(percent) / 100.0f; });
    }
    float Ratio = 0.5f;
};

TEST(JsonSerializer, PropertiesGoThroughTheirFunctions) {
    Converted value;
    value.Ratio = 0.25f;
    EXPECT_EQ(ToJsonText(value), R"({"Percent":25})");
    Converted read;
    ASSERT_TRUE(FromJsonText(R"({"Percent":75})", read));
    EXPECT_FLOAT_EQ(read.Ratio, 0.75f);
    EXPECT_FALSE(FromJsonText(R"({"Percent":"x"})", read).Ok());
    EXPECT_FLOAT_EQ(read.Ratio, 0.75f);
}

} // namespace
} // namespace maskfire
