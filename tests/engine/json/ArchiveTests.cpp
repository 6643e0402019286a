/*
 * Checks a JSON layer that writes, reads, compares, clones and links records described by Visit
 * overloads. The sample types cover plain fields, enums, optional records, polymorphic lists and
 * references by id. Most tests turn a record into text or text into a record, then inspect the
 * result's errors and warnings or look for the first differing field. References are bound in a
 * separate pass after reading: a registry first collects the assets, then resolves the ids against
 * them.
 */
#include "engine/json/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace archive_test {

// The values leave a gap at 1, so a number between the smallest and the largest can still be
// invalid, which the bad-value cases use.
enum class Tint : int { Unknown = -1, Red = 0, Blue = 2 };
// The unnamed parameter only selects the overload by type. Like the Visit functions, it sits in
// the enum's own namespace so that argument-dependent lookup finds it from the library's
// templates.
constexpr auto EnumNames(Tint) {
    return engine::json::MakeEnumTable<Tint>(
        "Tint", {{Tint::Unknown, "Unknown"}, {Tint::Red, "Red"}, {Tint::Blue, "Blue"}});
}

struct Inner {
    // These initial values matter to the tests: a key absent from the text leaves its field as it
    // was.
    int count = 1;
    float weight = 0.5f;
    std::string label;
};
template <class V> void Visit(V& v, Inner& r) {
    v("count", r.count);
    v("weight", r.weight);
    // Optional exempts the key from the strict reader's missing-key error; count and weight above
    // are required there.
    v("label", r.label, engine::json::Optional);
}

struct Outer {
    bool flag = true;
    Inner inner;
    std::vector<Inner> list;
    std::optional<Inner> maybe;
    Tint tint = Tint::Red;
    std::vector<Tint> tints;
    float amount = 0.f;
    double precise = 0.0;
    int64_t big = 0;
    engine::Vec3 offset{0.f};
    engine::Curve curve;
};
// The order of these calls is the order of keys in the written text and decides which difference
// is found first. The names also form the paths in error messages.
template <class V> void Visit(V& v, Outer& r) {
    v("flag", r.flag);
    v("inner", r.inner);
    v("list", r.list);
    v("maybe", r.maybe);
    v("tint", r.tint);
    v("tints", r.tints);
    v("amount", r.amount);
    v("precise", r.precise);
    v("big", r.big);
    v("offset", r.offset);
    v("curve", r.curve);
}

struct Shape {
    // Shapes are deleted through base pointers, which needs a virtual destructor. It also makes
    // the type polymorphic, as the tests' dynamic_casts require.
    virtual ~Shape() = default;
    std::string id;
    float scale = 1.f;
};
struct Circle : Shape {
    float radius = 0.f;
};
struct Square : Shape {
    int side = 0;
    engine::json::AssetRef<Shape> neighbour;
};
template <class V> void Visit(V& v, Shape& r) {
    v("id", r.id);
    v("scale", r.scale);
}
template <class V> void Visit(V& v, Circle& r) {
    // The cast selects the base overload; passing r as it is would call this same function again
    // without end. Running it first puts id and scale ahead of the derived fields.
    Visit(v, static_cast<Shape&>(r));
    v("radius", r.radius);
}
template <class V> void Visit(V& v, Square& r) {
    Visit(v, static_cast<Shape&>(r));
    v("side", r.side);
    v("neighbour", r.neighbour, engine::json::Optional);
}
// Supplies the id under which the registry files a shape and by which an AssetRef names it.
std::string AssetId(const Shape& shape) {
    return shape.id;
}
// The pointer argument carries only a type for overload lookup. The table is built once on first
// use, and the order of the Add calls is the order in which an unknown-kind error lists the names.
const engine::json::Polymorphic<Shape>& PolymorphicTypes(Shape*) {
    static const auto types =
        engine::json::Polymorphic<Shape>("kind").Add<Circle>("Circle").Add<Square>("Square");
    return types;
}

// The list owns the shapes, while the references hold an id that is bound to one of those objects
// later.
struct Drawing {
    std::vector<std::unique_ptr<Shape>> shapes;
    engine::json::AssetRef<Shape> favourite;
    engine::json::AssetRef<Shape> spare;
};
template <class V> void Visit(V& v, Drawing& r) {
    v("shapes", r.shapes);
    v("favourite", r.favourite);
    v("spare", r.spare, engine::json::Optional);
}

} // namespace archive_test

namespace {

using namespace archive_test;
using engine::json::FromJson;
using engine::json::ReadMode;
using engine::json::ToJson;

// The values are picked to strain a text format: an embedded quote, negative zero, a tiny float,
// infinity, a negative enum value and an integer too big for 32 bits.
Outer SampleOuter() {
    Outer o;
    o.flag = false;
    o.inner = {3, 0.1f, "a\"b"};
    o.list = {{1, 2.5f, ""}, {-7, -0.f, "x"}};
    o.maybe = Inner{9, 1e-30f, "m"};
    o.tint = Tint::Blue;
    o.tints = {Tint::Unknown, Tint::Red};
    o.amount = std::numeric_limits<float>::infinity();
    o.precise = 0.1;
    o.big = 1LL << 40;
    o.offset = {1.f, -2.5f, 3.25f};
    o.curve = engine::Curve::Linear(0.f, 1.f, 1.f, 0.f);
    return o;
}

TEST(JsonWriter, WritesFieldsInOrderCompactlyWithEnumsAsIntegersAndShortestFloats) {
    Inner inner{3, 0.1f, "hi"};
    // 0.1f is written with the fewest digits that read back to the same float, so 0.1 and not
    // 0.100000001.
    EXPECT_EQ(ToJson(inner), R"({"count":3,"weight":0.1,"label":"hi"})");

    Outer o;
    o.tint = Tint::Blue;
    o.tints = {Tint::Unknown};
    o.amount = std::numeric_limits<float>::infinity();
    // The unset maybe is expected as a record of default values, not as null, and enums are
    // written as numbers even though names can be read.
    EXPECT_EQ(ToJson(o),
              R"({"flag":true,"inner":{"count":1,"weight":0.5,"label":""},"list":[],)"
              R"("maybe":{"count":1,"weight":0.5,"label":""},"tint":2,"tints":[-1],"amount":Infinity,)"
              R"("precise":0,"big":0,"offset":[0,0,0],"curve":[]})");
}

TEST(JsonRoundTrip, EveryFieldKindReadsBackEqual) {
    const Outer original = SampleOuter();
    Outer read;
    const auto result = FromJson(ToJson(original), read);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    EXPECT_EQ(engine::json::FirstDifference(original, read), std::nullopt);
    EXPECT_TRUE(std::isinf(read.amount) && read.amount > 0);
    // Negative zero compares equal to zero, so a lost sign has to be checked for separately.
    EXPECT_TRUE(std::signbit(read.list[1].weight));
    EXPECT_EQ(read.curve.Evaluate(0.5f), original.curve.Evaluate(0.5f));
}

TEST(JsonRoundTrip, FloatsSurviveBitForBit) {
    // The fixed seed repeats the same bit patterns on each run, so a failure can be reproduced.
    std::mt19937 generator(12345);
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        uint32_t raw = bits(generator);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        // NaN has many bit patterns, and its text form does not say which one was meant.
        if (std::isnan(value))
            continue;
        Inner in{0, value, ""};
        Inner out;
        ASSERT_TRUE(FromJson(ToJson(in), out).Ok()) << ToJson(in);
        // Compares bytes because == would accept 0 in place of -0.
        ASSERT_EQ(std::memcmp(&in.weight, &out.weight, sizeof(float)), 0) << ToJson(in);
    }
}

TEST(JsonReader, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    Outer o;
    // 42 differs from the type's own default of 1, which shows that reading merges into the
    // existing object and does not reset a nested record first.
    o.inner.count = 42;
    const auto result =
        FromJson(R"({"flag":false,"inner":{"weight":2},"surprise":{"deep":[1,2]},"tint":"Blue"})", o);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    EXPECT_FALSE(o.flag);
    EXPECT_EQ(o.inner.count, 42);
    EXPECT_EQ(o.inner.weight, 2.f);
    EXPECT_EQ(o.tint, Tint::Blue);
    EXPECT_FALSE(o.maybe.has_value());
    // In the default mode the unknown "surprise" key is skipped with its nested content and
    // without a warning.
    EXPECT_TRUE(result.warnings.empty());
}

TEST(JsonReader, NullClearsAnOptionalRecord) {
    Outer o;
    // The optional is filled first so that null is seen to clear it, unlike a missing key, which
    // would leave it alone.
    o.maybe = Inner{};
    ASSERT_TRUE(FromJson(R"({"maybe":null})", o).Ok());
    EXPECT_FALSE(o.maybe.has_value());
}

struct BadValueCase {
    const char* text;
    const char* path;
    const char* messagePart;
};

class JsonReaderBadValue : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(JsonReaderBadValue, IsReportedAtItsPathAndKeepsTheDefault) {
    Outer o;
    const auto result = FromJson(GetParam().text, o);
    // One bad value must give exactly one error, with no follow-up errors from the records around
    // it.
    ASSERT_EQ(result.errors.size(), 1u) << result.Describe();
    EXPECT_EQ(result.errors[0].path, GetParam().path);
    EXPECT_NE(result.errors[0].message.find(GetParam().messagePart), std::string::npos)
        << result.errors[0].message;
    EXPECT_EQ(engine::json::FirstDifference(o.inner, Inner{}), std::nullopt);
}

// 3000000000 is above the int limit of 2147483647, and 1e300 is above the float limit of about
// 3.4e38. 1.5 is refused, not rounded. Paths count from zero, so the second list entry is list[1].
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReaderBadValue,
    ::testing::Values(BadValueCase{R"({"list":[{"count":1},{"count":"x"}]})", "list[1].count",
                                   "expected an integer"},
                      BadValueCase{R"({"tint":1})", "tint", "1 is not a Tint value"},
                      BadValueCase{R"({"tints":[0,"Green"]})", "tints[1]", "\"Green\" is not a Tint name"},
                      BadValueCase{R"({"inner":{"count":3000000000}})", "inner.count", "out of range"},
                      BadValueCase{R"({"inner":{"count":1.5}})", "inner.count", "expected an integer"},
                      BadValueCase{R"({"inner":{"weight":1e300}})", "inner.weight", "out of range"},
                      BadValueCase{R"({"inner":[]})", "inner", "expected an object, found an array"},
                      BadValueCase{R"({"flag":"yes"})", "flag", "found the string \"yes\""},
                      BadValueCase{R"({"offset":[1,2]})", "offset", "array of 3"},
                      BadValueCase{R"({"list":{}})", "list", "expected an array"}));

TEST(JsonReader, BrokenTextIsReportedWithLineAndColumn) {
    Outer o;
    auto result = FromJson("{\n  \"flag\": tru\n}", o);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.errors[0].message.find("line 2"), std::string::npos) << result.Describe();

    // In turn: empty text, a root that is an array, content after the root object, a bare string,
    // and a byte that is not valid UTF-8.
    for (const char* text : {"", "[1,2]", "{\"flag\":true} {}", "\"text\"", "{\"a\":\"\xff\"}"}) {
        Outer other;
        EXPECT_FALSE(FromJson(text, other).Ok()) << text;
    }
}

TEST(JsonReader, DeepNestingIsRejectedWithoutExhaustingTheStack) {
    // A reader that recursed once per bracket with no depth limit could overflow the stack here,
    // so the nesting must end in an ordinary error.
    std::string text = "{\"list\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    Outer o;
    const auto result = FromJson(text, o);
    EXPECT_FALSE(result.Ok());
}

TEST(JsonReader, HostileInputKeepsOnlyABoundedNumberOfErrors) {
    std::string text = "{\"tints\":[";
    // No Tint has the value 7, so each of the 5000 entries is an error. The list stops at its cap
    // and the rest are only counted, which keeps memory and the description small.
    for (int i = 0; i < 5000; ++i)
        text += (i ? ",7" : "7");
    text += "]}";
    Outer o;
    const auto result = FromJson(text, o);
    EXPECT_EQ(result.errors.size(), engine::json::ReadResult::kMaxKeptErrors);
    EXPECT_GT(result.droppedErrors, 0u);
    EXPECT_NE(result.Describe().find("more"), std::string::npos);
}

TEST(JsonStrictReader, ReportsMissingRequiredKeysAndWarnsAboutUnknownOnes) {
    Inner inner;
    // One misspelt key has two effects: weight is missing, an error, and "wieght" is unknown, only
    // a warning. The absent label is not reported because it is optional.
    auto result = FromJson(R"({"count":2,"wieght":1})", inner, ReadMode::Strict);
    ASSERT_EQ(result.errors.size(), 1u) << result.Describe();
    EXPECT_EQ(result.errors[0].ToString(), "weight: missing required key");
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0].path, "wieght");

    // Designers may comment their files and leave trailing commas.
    result = FromJson("{\"count\":2, // two\n\"weight\":1,}", inner, ReadMode::Strict);
    EXPECT_TRUE(result.Ok()) << result.Describe();
    EXPECT_FALSE(FromJson(R"({"count":2,"weight":NaN})", inner, ReadMode::Strict).Ok());
}

TEST(JsonPolymorphic, KindsRoundTripWithTheirOwnFields) {
    Drawing drawing;
    auto circle = std::make_unique<Circle>();
    circle->id = "c";
    circle->radius = 2.f;
    auto square = std::make_unique<Square>();
    square->id = "s";
    square->side = 4;
    // Only the id is stored here; writing needs no bound pointer, so the text can be produced
    // without a registry.
    square->neighbour.SetId("c");
    drawing.shapes.push_back(std::move(circle));
    drawing.shapes.push_back(std::move(square));
    drawing.favourite.SetId("s");

    const std::string text = ToJson(drawing);
    // The kind comes first, then the base fields, then the derived ones. An empty reference is
    // written as null, which the strict read below accepts for the optional spare.
    EXPECT_EQ(
        text,
        R"({"shapes":[{"kind":"Circle","id":"c","scale":1,"radius":2},)"
        R"({"kind":"Square","id":"s","scale":1,"side":4,"neighbour":"c"}],"favourite":"s","spare":null})");
    Drawing read;
    const auto result = FromJson(text, read, ReadMode::Strict);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    ASSERT_EQ(read.shapes.size(), 2u);
    EXPECT_NE(dynamic_cast<Circle*>(read.shapes[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<Square*>(read.shapes[1].get())->side, 4);
    EXPECT_TRUE(engine::json::Equal(drawing, read));
}

TEST(JsonPolymorphic, UnknownOrMissingKindIsAnError) {
    Drawing read;
    auto result = FromJson(R"({"shapes":[{"kind":"Circle"},{"kind":"Hexagon"},{"id":"x"}]})", read);
    // The first entry has only a kind and still passes, since this mode lets id and scale keep
    // their defaults. The other two fail separately, so one bad element does not stop the list.
    ASSERT_EQ(result.errors.size(), 2u) << result.Describe();
    EXPECT_EQ(result.errors[0].path, "shapes[1]");
    EXPECT_NE(result.errors[0].message.find("Circle, Square"), std::string::npos);
    EXPECT_EQ(result.errors[1].path, "shapes[2]");
}

TEST(JsonReferences, BindToAssetsAndReportUnknownDuplicateAndMissingIds) {
    Drawing drawing;
    ASSERT_TRUE(
        FromJson(R"({"shapes":[{"kind":"Circle","id":"c"},{"kind":"Square","id":"s","neighbour":"c"}],)"
                 R"("favourite":"s"})",
                 drawing)
            .Ok());
    engine::json::AssetRegistry registry;
    engine::json::ReadResult result;
    // Collect has to run before Resolve, because it fills the table of ids that Resolve looks up.
    // It can also meet an id before or after the reference that uses it.
    registry.Collect(drawing, result);
    registry.Resolve(drawing, result);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    EXPECT_EQ(drawing.favourite.Get(), drawing.shapes[1].get());
    EXPECT_EQ(dynamic_cast<Square&>(*drawing.shapes[1]).neighbour.Get(), drawing.shapes[0].get());
    EXPECT_EQ(registry.Find<Circle>("c"), drawing.shapes[0].get());
    // An optional reference left out of the text stays empty and tests false without causing an
    // error.
    EXPECT_FALSE(drawing.spare);

    // Reading succeeds because ids are not checked at that stage; the faults only show when the
    // registry runs.
    Drawing broken;
    ASSERT_TRUE(FromJson(R"({"shapes":[{"kind":"Circle","id":"c"},{"kind":"Circle","id":"c"},)"
                         R"({"kind":"Square","id":"s","neighbour":"q"}]})",
                         broken)
                    .Ok());
    engine::json::AssetRegistry brokenRegistry;
    engine::json::ReadResult brokenResult;
    brokenRegistry.Collect(broken, brokenResult);
    brokenRegistry.Resolve(broken, brokenResult);
    std::vector<std::string> paths;
    for (const auto& issue : brokenResult.errors)
        paths.push_back(issue.path);
    // The duplicate id is found while collecting, so it comes first. Resolving then reports the
    // unknown "q" and the required favourite that was never set, in field order.
    EXPECT_EQ(paths, (std::vector<std::string>{"shapes[1]", "shapes[2].neighbour", "favourite"}))
        << brokenResult.Describe();
    EXPECT_NE(brokenResult.Describe().find("known: c, s"), std::string::npos) << brokenResult.Describe();
}

TEST(JsonClone, SharesNothingWithTheSource) {
    Outer original = SampleOuter();
    Outer copy = engine::json::Clone(original);
    EXPECT_TRUE(engine::json::Equal(original, copy));
    copy.list[0].count = 100;
    copy.maybe->label = "changed";
    // Two fields differ by now, but only the first in Visit order is returned, and list comes
    // before maybe.
    EXPECT_EQ(engine::json::FirstDifference(original, copy), std::optional<std::string>("list[0].count"));
    EXPECT_EQ(original.maybe->label, "m");

    Drawing drawing;
    // The element is held as a Shape pointer, so the clone has to recreate the actual derived type
    // in a new object instead of copying only the base part.
    drawing.shapes.push_back(std::make_unique<Square>());
    drawing.shapes[0]->id = "s";
    Drawing drawingCopy = engine::json::Clone(drawing);
    ASSERT_EQ(drawingCopy.shapes.size(), 1u);
    EXPECT_NE(drawingCopy.shapes[0].get(), drawing.shapes[0].get());
    EXPECT_NE(dynamic_cast<Square*>(drawingCopy.shapes[0].get()), nullptr);
    drawingCopy.shapes[0]->id = "t";
    EXPECT_EQ(drawing.shapes[0]->id, "s");
}

TEST(JsonEnum, NamesForLogLines) {
    EXPECT_EQ(engine::json::EnumName(Tint::Blue), "Blue");
    // A value without a table entry falls back to its number, so logging it still gives something
    // usable.
    EXPECT_EQ(engine::json::EnumName(static_cast<Tint>(7)), "7");
    EXPECT_EQ(fmt::format("{0}", Tint::Red), "Red");
    EXPECT_EQ(engine::json::EnumFromName<Tint>("Unknown"), Tint::Unknown);
}

} // namespace
