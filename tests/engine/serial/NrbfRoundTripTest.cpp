// What the writer writes, the reader reads back; and the reader accepts the other legal forms of the same data.
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "tests/engine/serial/NrbfBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;
using nrbf_test::Bytes;

namespace {

// Checks NrbfWriter and NrbfReader against each other, and the reader against hand-built streams
// in forms the writer tests do not produce. The writer tests follow one path: a header naming root
// 1, a library with id 2, the class records, the end record, then readOk and classAt to reach the
// values. Layouts made here default to library 2, so that library has to be written as well.
// Strings and nested objects are looked up in the graph by id, while primitives sit directly in
// the member values. One test looks only at the writer's raw bytes.
NrbfClassLayout layoutOf(std::string name, std::vector<NrbfMember> members, std::optional<std::int32_t> library = 2) {
    return NrbfClassLayout{std::move(name), std::move(members), library};
}

// Reads a stream that is expected to be legal. A refusal is recorded as a test failure with the
// reader's message, and an empty graph is returned so that the caller can carry on.
NrbfGraph readOk(const std::vector<std::uint8_t>& bytes, const NrbfReadOptions& options = {}) {
    NrbfReadResult result = NrbfReader::read(bytes, options);
    EXPECT_TRUE(result) << result.error.message();
    return result ? std::move(*result.graph) : NrbfGraph{};
}

// Returns a reference into the graph, so the graph has to be kept in a variable for as long as the
// result is used.
const NrbfClassObject& classAt(const NrbfGraph& graph, std::int32_t id) {
    const NrbfObject* object = graph.find(id);
    // Static so that the failure path can return a reference that outlives the call.
    static const NrbfClassObject none;
    if (!object || !std::holds_alternative<NrbfClassObject>(*object)) {
        ADD_FAILURE() << "no class object " << id;
        return none;
    }
    return std::get<NrbfClassObject>(*object);
}

struct PrimitiveCase {
    const char* name;
    // The C++ type of the initializer selects the primitive kind, which is why the cases below
    // spell out types such as std::int16_t{-30000} where a plain literal would be an Int32.
    NrbfPrimitive value;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// by name instead of dumping its bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class NrbfPrimitiveRoundTrip : public testing::TestWithParam<PrimitiveCase> {};

// Every primitive kind survives a round trip, both as a raw member of its own kind and typed inside an Object
// member (the MemberPrimitiveTyped record).
TEST_P(NrbfPrimitiveRoundTrip, ReadsBackRawAndTyped) {
    const NrbfPrimitive& value = GetParam().value;
    // The raw member takes its type from the value itself, so one test body serves all kinds. The
    // boxed member is declared as Object, so its type has to travel with the value.
    const NrbfClassLayout layout = layoutOf("Holder", {{"raw", NrbfMemberType::primitive(nrbfTypeOf(value))},
                                                       {"boxed", NrbfMemberType::object()}});
    NrbfWriter writer;
    writer.writeHeader(1);
    writer.writeLibrary(2, "Lib");
    const std::vector<NrbfWriter::MemberValue> values = {value, value};
    writer.writeClass(1, layout, values);
    writer.writeMessageEnd();

    const NrbfGraph graph = readOk(writer.bytes());
    const NrbfClassObject& root = classAt(graph, 1);
    ASSERT_EQ(root.values.size(), 2u);
    // Both members must come back as plain primitives; the boxed one does not turn into a
    // reference to a separate object.
    for (const NrbfValue& read : root.values) {
        const NrbfPrimitive* p = std::get_if<NrbfPrimitive>(&read);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(*p, value);
    }
    EXPECT_EQ(*root.layout, layout);
}

// The values are picked to expose a wrong width or sign: Byte 200, UInt32 4000000000 and UInt64
// 18000000000000000000 exceed the signed range of their size, and the Double is far beyond what a
// float can hold. The characters take one, two and three bytes in UTF-8. The names become part of
// the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, NrbfPrimitiveRoundTrip,
    testing::Values(PrimitiveCase{"Boolean", true}, PrimitiveCase{"Byte", std::uint8_t{200}},
                    PrimitiveCase{"CharAscii", NrbfChar{U'x'}}, PrimitiveCase{"CharTwoBytes", NrbfChar{U'\u00e9'}},
                    PrimitiveCase{"CharThreeBytes", NrbfChar{U'\u20ac'}},
                    PrimitiveCase{"Decimal", NrbfDecimal{"-12.5"}}, PrimitiveCase{"Double", -2.5e300},
                    PrimitiveCase{"Int16", std::int16_t{-30000}}, PrimitiveCase{"Int32", std::int32_t{-2147483647 - 1}},
                    PrimitiveCase{"Int64", std::int64_t{-1234567890123456789}},
                    PrimitiveCase{"SByte", std::int8_t{-100}}, PrimitiveCase{"Single", 1e30f},
                    PrimitiveCase{"TimeSpan", NrbfTimeSpan{-36000000000}},
                    PrimitiveCase{"DateTime", NrbfDateTime{0x48DF6082CED3BDACULL}},
                    PrimitiveCase{"UInt16", std::uint16_t{65535}}, PrimitiveCase{"UInt32", std::uint32_t{4000000000u}},
                    PrimitiveCase{"UInt64", std::uint64_t{18000000000000000000ULL}}),
    [](const testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.name); });

TEST(NrbfRoundTrip, RealsKeepEveryBit) {
    const float values[] = {0.1f,
                            1e30f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    const NrbfClassLayout layout = layoutOf("R", {{"r", NrbfMemberType::primitive(NrbfPrimitiveType::Single)}});
    for (const float value : values) {
        NrbfWriter writer;
        writer.writeHeader(1);
        writer.writeLibrary(2, "L");
        const std::vector<NrbfWriter::MemberValue> v = {NrbfPrimitive(value)};
        writer.writeClass(1, layout, v);
        writer.writeMessageEnd();
        const NrbfGraph graph = readOk(writer.bytes());
        const float read = std::get<float>(std::get<NrbfPrimitive>(classAt(graph, 1).values[0]));
        // Compares bit patterns because == would fail for NaN, which is unequal to itself, and
        // would let -0.0f come back as +0.0f.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(value)) << value;
    }
}

// Lengths around the points where the length prefix grows by a byte, and text beyond ASCII.
TEST(NrbfRoundTrip, StringsOfEveryPrefixLengthAndScript) {
    // 127 and 16383 are the longest lengths that fit in one and two groups of 7 bits; 128 and
    // 16384 need one group more. The last text mixes characters of one to four UTF-8 bytes, so its
    // byte length differs from its character count.
    const std::string texts[] = {"",
                                 "a",
                                 std::string(127, 'x'),
                                 std::string(128, 'y'),
                                 std::string(16383, 'z'),
                                 std::string(16384, 'w'),
                                 "Grüße, 日本語, 😀"};
    const NrbfClassLayout layout = layoutOf("S", {{"s", NrbfMemberType::string()}});
    for (const std::string& text : texts) {
        NrbfWriter writer;
        writer.writeHeader(1);
        writer.writeLibrary(2, "L");
        // The string is written inside the member as a record with its own id 3. It is therefore
        // read back through stringAt and not as a value held in the member.
        const std::vector<NrbfWriter::MemberValue> v = {NrbfWriter::InlineString{3, text}};
        writer.writeClass(1, layout, v);
        writer.writeMessageEnd();
        const NrbfGraph graph = readOk(writer.bytes());
        const NrbfStringObject* read = graph.stringAt(classAt(graph, 1).values[0]);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text, text);
    }
}

TEST(NrbfRoundTrip, LengthPrefixGrowsAt128And16384) {
    struct Case {
        std::size_t length;
        std::vector<std::uint8_t> prefix;
    };
    // Groups are stored lowest first, and the top bit of a byte says that another follows. For 128
    // the low seven bits are 0, giving 0x80, and the rest is 1, giving 0x01. 16384 is 1 << 14, so
    // two empty groups 0x80 0x80 come before 0x01.
    const Case cases[] = {
        {0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {16383, {0xFF, 0x7F}}, {16384, {0x80, 0x80, 0x01}}};
    for (const Case& c : cases) {
        NrbfWriter writer;
        writer.writeHeader(1);
        // The string stands at top level and the stream is never ended, which is fine here because
        // only its bytes are inspected and it is not given to the reader.
        writer.writeString(1, std::string(c.length, 'a'));
        // header (17 bytes), record type, object id, then the prefix
        const std::vector<std::uint8_t>& bytes = writer.bytes();
        // Makes sure the range compared next lies inside the buffer. The 22 is 17 for the header,
        // 1 for the record type and 4 for the id.
        ASSERT_GE(bytes.size(), 22 + c.prefix.size());
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 22, bytes.begin() + 22 + c.prefix.size()), c.prefix)
            << c.length;
    }
}

// The same string member in each legal form: in place, null, a reference to a string written before the object,
// and a reference to one written after it.
TEST(NrbfRoundTrip, StringMemberInEachLegalForm) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // No value means that the member has to read as null.
        std::optional<std::string> expected;
    };
    // The non-null forms all use string id 3 and differ only in where its record stands. In
    // "later" the reference comes before the string it names, so it cannot be resolved until more
    // of the stream is read.
    const Case cases[] = {
        {"inline", Bytes().header().library(2, "L").stringHolder(1).u8(6).i32(3).str("hi").end().data, "hi"},
        {"null", Bytes().header().library(2, "L").stringHolder(1).u8(10).end().data, std::nullopt},
        {"earlier", Bytes().header().u8(6).i32(3).str("hi").library(2, "L").stringHolder(1).u8(9).i32(3).end().data,
         "hi"},
        {"later", Bytes().header().library(2, "L").stringHolder(1).u8(9).i32(3).u8(6).i32(3).str("hi").end().data,
         "hi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NrbfGraph graph = readOk(c.bytes);
        const NrbfValue& value = classAt(graph, 1).values.at(0);
        if (c.expected) {
            // stringAt serves the inline and both referenced forms alike, so callers need not know
            // which one the stream used.
            const NrbfStringObject* text = graph.stringAt(value);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text, *c.expected);
        } else {
            EXPECT_TRUE(std::holds_alternative<NrbfNull>(value));
        }
    }
}

TEST(NrbfRoundTrip, ClassWithIdReusesTheEarlierLayout) {
    const NrbfClassLayout layout = layoutOf("Pair", {{"a", NrbfMemberType::primitive(NrbfPrimitiveType::Int32)},
                                                     {"b", NrbfMemberType::string()}});
    NrbfWriter writer;
    writer.writeHeader(1);
    writer.writeLibrary(2, "L");
    const std::vector<NrbfWriter::MemberValue> first = {NrbfPrimitive(std::int32_t{7}),
                                                        NrbfWriter::InlineString{3, "x"}};
    // The second object shares the first one's string by referring to id 3, which the inline
    // string above defines.
    const std::vector<NrbfWriter::MemberValue> second = {NrbfPrimitive(std::int32_t{-8}), NrbfReference{3}};
    writer.writeClass(1, layout, first);
    // Writes object 4 with the layout of object 1. No layout is passed, so object 1 has to be
    // written first and the values must follow its member order, a then b.
    writer.writeClassWithId(4, 1, second);
    writer.writeMessageEnd();
    // Counted from the end: 1 byte for MessageEnd, 5 for the reference, 4 for the Int32, and 9 for
    // the record type and its two ids, 19 in all. The byte there is the record type. Adding a
    // member or changing its kind changes this number.
    EXPECT_EQ(writer.bytes().at(writer.bytes().size() - 19), 1) << "a ClassWithId record";

    const NrbfGraph graph = readOk(writer.bytes());
    const NrbfClassObject& other = classAt(graph, 4);
    EXPECT_EQ(other.layout, classAt(graph, 1).layout);
    EXPECT_EQ(std::get<std::int32_t>(std::get<NrbfPrimitive>(*other.member("a"))), -8);
    EXPECT_EQ(graph.stringAt(*other.member("b"))->text, "x");
}

TEST(NrbfRoundTrip, AnyLibraryNameIsAccepted) {
    // The name is plain text to the reader: empty, not in assembly form, outside ASCII, or 300
    // bytes long, which needs a two-byte length prefix.
    const std::vector<std::string> names = {"", "A", "Some.Other, Version=9.9.9.9, Culture=neutral",
                                            "Biblioth\u00e8que", std::string(300, 'n')};
    for (const std::string& name : names) {
        const NrbfGraph graph = readOk(Bytes().header().library(2, name).intObject(1, 5).end().data);
        EXPECT_EQ(graph.libraryOf(classAt(graph, 1)), name);
    }
}

// Libraries may come between member values, right before the object that needs them.
TEST(NrbfRoundTrip, LibraryBetweenValuesAndNestedStructures) {
    // Library 3 is written where the value of member "o" is due, and the object after it is that
    // value. Its id is negative, which is legal too.
    const NrbfGraph graph = readOk(
        Bytes().header().library(2, "L").objectHolder(1).library(3, "M").intObject(-5, 42, 3, "Inner").end().data);
    const NrbfValue& o = classAt(graph, 1).values.at(0);
    // An object nested in the stream is stored as a reference to its own entry in the graph, so it
    // is reached through the id found here.
    ASSERT_TRUE(std::holds_alternative<NrbfReference>(o));
    const NrbfClassObject& inner = classAt(graph, std::get<NrbfReference>(o).id);
    EXPECT_EQ(inner.layout->name, "Inner");
    EXPECT_EQ(graph.libraryOf(inner), "M");
}

TEST(NrbfRoundTrip, ArraysOfEveryRecordKind) {
    Bytes b;
    b.header(1).library(2, "L");
    // object o -> an object array holding 1 typed Int32, a null run of 300 and a null run of 2
    b.objectHolder(1).u8(16).i32(10).i32(304).u8(8).u8(8).i32(9).u8(14).i32(300).u8(13).u8(2).u8(6).i32(11).str("s");
    b.u8(15).i32(20).i32(3).u8(11).f32(1.5f).f32(2.5f).f32(-1.0f);        // ArraySinglePrimitive of Single
    // The third element refers back to the string defined by the first, so it must resolve to "p".
    b.u8(17).i32(21).i32(3).u8(6).i32(22).str("p").u8(10).u8(9).i32(22);  // ArraySingleString
    // BinaryArray, rectangular 2x3 of Int32 with lower bounds 1 and 0
    b.u8(7).i32(23).u8(5).i32(2).i32(2).i32(3).i32(1).i32(0).u8(0).u8(8);
    // 2 times 3 elements, written as bare Int32 values because the element kind is primitive.
    for (int i = 0; i < 6; ++i) b.i32(i);
    b.end();
    const NrbfGraph graph = readOk(b.data);
    const auto& objects = std::get<NrbfArrayObject>(*graph.find(10));
    // The long null run is expanded into single elements: 1 + 300 + 2 + 1 = 304. The assertion
    // also keeps the indexes used below in range.
    ASSERT_EQ(objects.elements.size(), 304u);
    EXPECT_EQ(std::get<std::int32_t>(std::get<NrbfPrimitive>(objects.elements[0])), 9);
    // The last null of the long run, which fills 1 to 300. The short run takes 301 and 302,
    // leaving "s" at 303.
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(objects.elements[300]));
    EXPECT_EQ(graph.stringAt(objects.elements[303])->text, "s");
    const auto& reals = std::get<NrbfArrayObject>(*graph.find(20));
    EXPECT_EQ(std::get<float>(std::get<NrbfPrimitive>(reals.elements[2])), -1.0f);
    const auto& strings = std::get<NrbfArrayObject>(*graph.find(21));
    EXPECT_EQ(graph.stringAt(strings.elements[2])->text, "p");
    const auto& grid = std::get<NrbfArrayObject>(*graph.find(23));
    EXPECT_EQ(grid.lengths, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(grid.lowerBounds, (std::vector<std::int32_t>{1, 0}));
    // Elements are kept in one flat list in stream order and indexed from 0, whatever the lower
    // bounds say; 5 is the last of the six.
    EXPECT_EQ(std::get<std::int32_t>(std::get<NrbfPrimitive>(grid.elements[5])), 5);
}

// A record without member types is read with the member types the caller knows for that class.
TEST(NrbfRoundTrip, TypelessClassRecordUsesTheKnownLayout) {
    NrbfReadOptions options;
    // The record below carries member names but no types, so without this entry it could not be
    // decoded, and the reader would refuse it.
    options.knownLayouts.push_back(layoutOf("Known", {{"n", NrbfMemberType::primitive(NrbfPrimitiveType::Int32)},
                                                      {"t", NrbfMemberType::string()}}));
    // members in another order than the known layout: matched by name
    const auto bytes = Bytes()
                           .header()
                           .library(2, "L")
                           .u8(3)
                           .i32(1)
                           .str("Known")
                           .i32(2)
                           .str("t")
                           .str("n")
                           .i32(2)  // ClassWithMembers
                           .u8(10)
                           .i32(77)  // t null, n 77
                           .end()
                           .data;
    const NrbfGraph graph = readOk(bytes, options);
    // Proves the match by name. Taken by position, "n" would swallow the null byte 0A and the
    // first three bytes of 77, which reads as 19722.
    EXPECT_EQ(std::get<std::int32_t>(std::get<NrbfPrimitive>(*classAt(graph, 1).member("n"))), 77);
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(*classAt(graph, 1).member("t")));
}

}  // namespace
