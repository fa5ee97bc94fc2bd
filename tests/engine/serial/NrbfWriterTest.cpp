// The writer's output for a known object, byte for byte, and its refusals of misuse.
#include "engine/serial/NrbfWriter.h"
#include "tests/engine/serial/NrbfBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace engine;
using nrbf_test::Bytes;

namespace {

// Layout shared by the tests: an Int32 member n, then a string member s, in the library with id 2.
// A test that writes a class with it has to write library 2 first, and must pass its values in
// this order, one for each member.
const NrbfClassLayout pair{
    "P", {{"n", NrbfMemberType::primitive(NrbfPrimitiveType::Int32)}, {"s", NrbfMemberType::string()}}, 2};

// The expected bytes are spelled out by hand, so a change in field order, integer width or record
// kind shows up as a difference. In the class record come the member names, then one type byte for
// each member (0 for a primitive, 1 for a string), then the extra byte 8 that says the primitive
// is an Int32, then library id 2, and only then the values.
TEST(NrbfWriter, WritesTheRecordsFieldByField) {
    NrbfWriter writer;
    writer.writeHeader(1);
    writer.writeLibrary(2, "L");
    // The primitive is written bare, while the inline string becomes a whole string record with
    // its own id 3 inside the class record. A negative number checks the sign bytes, and é takes
    // two bytes in UTF-8, so byte count and character count differ.
    const std::vector<NrbfWriter::MemberValue> values = {NrbfPrimitive(std::int32_t{-2}),
                                                         NrbfWriter::InlineString{3, "é"}};
    writer.writeClass(1, pair, values);
    writer.writeString(4, "x");
    writer.writeMessageEnd();
    const auto expected = Bytes()
                              .header(1, -1)
                              .library(2, "L")
                              .u8(5)
                              .i32(1)
                              .str("P")
                              .i32(2)
                              .str("n")
                              .str("s")
                              .u8(0)
                              .u8(1)
                              .u8(8)
                              .i32(2)
                              .i32(-2)
                              .u8(6)
                              .i32(3)
                              .str("é")
                              .u8(6)
                              .i32(4)
                              .str("x")
                              .end()
                              .data;
    EXPECT_EQ(writer.bytes(), expected);
}

// A layout with no library id gets record kind 4 instead of 5. The header record is one kind byte
// and four 32-bit integers, 17 bytes in all, so index 17 is the first byte of the class record.
TEST(NrbfWriter, ClassWithoutLibraryUsesTheSystemRecord) {
    NrbfWriter writer;
    writer.writeHeader(1);
    const NrbfClassLayout system{"System.Thing",
                                 {{"b", NrbfMemberType::primitive(NrbfPrimitiveType::Boolean)}},
                                 std::nullopt};
    const std::vector<NrbfWriter::MemberValue> values = {NrbfPrimitive(true)};
    writer.writeClass(1, system, values);
    EXPECT_EQ(writer.bytes().at(17), 4);
}

TEST(NrbfWriter, RefusesMisuse) {
    using Value = NrbfWriter::MemberValue;
    // Values that fit the pair layout, with null standing in the string member. Cases that use
    // them therefore fail for another reason than their values.
    const std::vector<Value> good = {NrbfPrimitive(std::int32_t{1}), NrbfNull{}};
    struct Case {
        const char* name;
        // The whole lambda runs inside EXPECT_THROW, so the calls before the last one must stay
        // valid for a case to test what its name says.
        std::function<void(NrbfWriter&)> misuse;
    };
    const Case cases[] = {
        {"record before the header", [](NrbfWriter& w) { w.writeString(1, "x"); }},
        {"second header",
         [](NrbfWriter& w) {
             w.writeHeader(1);
             w.writeHeader(1);
         }},
        {"library never written",
         [&](NrbfWriter& w) {
             w.writeHeader(1);
             w.writeClass(1, pair, good);
         }},
        {"library twice",
         [](NrbfWriter& w) {
             w.writeHeader(1);
             w.writeLibrary(2, "a");
             w.writeLibrary(2, "b");
         }},
        {"too few values",
         [](NrbfWriter& w) {
             w.writeHeader(1);
             w.writeLibrary(2, "L");
             const std::vector<Value> one = {NrbfPrimitive(std::int32_t{1})};
             w.writeClass(1, pair, one);
         }},
        {"wrong primitive kind",
         [](NrbfWriter& w) {
             w.writeHeader(1);
             w.writeLibrary(2, "L");
             const std::vector<Value> v = {NrbfPrimitive(1.0f), NrbfNull{}};
             w.writeClass(1, pair, v);
         }},
        {"primitive in a string member",
         [](NrbfWriter& w) {
             w.writeHeader(1);
             w.writeLibrary(2, "L");
             const std::vector<Value> v = {NrbfPrimitive(std::int32_t{1}), NrbfPrimitive(std::int32_t{1})};
             w.writeClass(1, pair, v);
         }},
        {"id used twice",
         [&](NrbfWriter& w) {
             w.writeHeader(1);
             w.writeLibrary(2, "L");
             w.writeClass(1, pair, good);
             w.writeString(1, "x");
         }},
        {"ClassWithId of nothing",
         [&](NrbfWriter& w) {
             w.writeHeader(1);
             // Object 3 asks to reuse the class description of object 1, but no object 1 was
             // written.
             w.writeClassWithId(3, 1, good);
         }},
        {"text not UTF-8",
         [](NrbfWriter& w) {
             w.writeHeader(1);
             // The byte 0xFF cannot occur anywhere in UTF-8 text.
             w.writeString(1, "\xFF");
         }},
        {"record after the end",
         [](NrbfWriter& w) {
             w.writeHeader(1);
             w.writeMessageEnd();
             w.writeString(1, "x");
         }},
    };
    for (const Case& c : cases) {
        // A fresh writer for each case, so ids and the header of one case do not reach the next.
        NrbfWriter writer;
        EXPECT_THROW(c.misuse(writer), std::invalid_argument) << c.name;
    }
}

}  // namespace
