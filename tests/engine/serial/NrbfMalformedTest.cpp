// The reader refuses everything that is not a legal stream, naming the record and where it starts, and never
// crashes, hangs or sizes anything from a declared number alone (the sanitizer build runs these too).
#include "engine/serial/NrbfReader.h"
#include "tests/engine/serial/NrbfBytes.h"

#include <gtest/gtest.h>

using namespace engine;
using nrbf_test::Bytes;

namespace {

// Feeds NrbfReader::read hand-built streams that it must refuse, and compares the record name,
// start offset and a fragment of the reason in the resulting error with a table. A separate valid
// stream serves as raw material: it is first shown to be readable, then cut at each shorter length
// and damaged byte by byte. The last test tightens the reader's options and expects input accepted
// under the defaults to be refused. Expected offsets are sums of the record sizes that Bytes
// emits, so changing its helpers or the lengths of the names used here shifts them.
struct BadStream {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* record;
    // Where the blamed record starts, counted from 0, which is not always where reading stopped:
    // "value cut short" expects 24 although its stream ends at 45.
    std::size_t offset;
    const char* reason;  // part of the reason
};

// Offsets of the usual prefix: header 0..16, library(2, "L") at 17, the next record at 24; a holder's value at 42.
std::vector<BadStream> badStreams() {
    // The lambda's deduced return type is Bytes by value, so the chain's result is copied before
    // the temporary it refers to is destroyed. Returning a reference here would dangle.
    const auto base = [] { return Bytes().header().library(2, "L"); };
    Bytes deep = base();
    // Each holder's single value is the next holder, so all 100 nest. A holder takes 18 bytes, so
    // the first one beyond the limit, with id 65, starts at 17 + 7 + 18 * 64 = 1176, the offset
    // the table expects.
    for (int i = 1; i <= 100; ++i) deep.objectHolder(i);
    // The innermost value is null and the stream is properly ended, which leaves the depth as the
    // only reason to refuse it.
    deep.u8(10).end();
    // Rows that omit end() rely on the defect being met before the end of the stream matters.
    // Undefined ids need the whole stream, since a later record could still define them, yet the
    // error must point back to the record that used the id. For the two string lengths, FF FF FF
    // FF 07 is 28 one bits plus 7 << 28, which is 2147483647, the largest length the prefix may
    // state; with 10 as the last byte it becomes 4294967296 and the prefix itself is refused.
    return {
        {"empty", {}, "SerializationHeaderRecord", 0, "empty"},
        {"not a header first", Bytes().library(2, "L").data, "BinaryLibrary", 0, "must start with"},
        {"other version", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).data, "SerializationHeaderRecord", 0,
         "version 2.0"},
        {"header cut short", Bytes().u8(0).i32(1).data, "SerializationHeaderRecord", 0, "ends at offset 5"},
        {"no end record", base().intObject(1, 5).data, "MessageEnd", 47, "missing"},
        {"bytes after the end", base().intObject(1, 5).end().u8(0).data, "MessageEnd", 47, "1 bytes follow"},
        {"unknown record", Bytes().header().u8(0x30).data, "unknown record", 17, "record type 48"},
        {"method call", Bytes().header().u8(21).data, "BinaryMethodCall", 17, "not supported"},
        {"reference at top level", Bytes().header().u8(9).i32(1).data, "MemberReference", 17, "only allowed"},
        {"second header", Bytes().header().header().data, "SerializationHeaderRecord", 17, "one header"},
        {"object id twice", base().intObject(1, 5).intObject(1, 6).end().data, "ClassWithMembersAndTypes", 47,
         "defined twice"},
        {"object id 0", Bytes().header(0).library(2, "L").intObject(0, 5).end().data, "ClassWithMembersAndTypes", 24,
         "object id 0"},
        {"library twice", base().library(2, "M").data, "BinaryLibrary", 24, "defined twice"},
        {"library never defined", Bytes().header().intObject(1, 5, 7).end().data, "ClassWithMembersAndTypes", 17,
         "library id 7 is never defined"},
        {"reference to nothing", base().stringHolder(1).u8(9).i32(5).end().data, "MemberReference", 42,
         "object 5 is never defined"},
        {"string member refers to a class", base().stringHolder(1).u8(9).i32(4).intObject(4, 1).end().data,
         "MemberReference", 42, "does not fit a String"},
        {"root never defined", Bytes().header(9).library(2, "L").intObject(1, 5).end().data,
         "SerializationHeaderRecord", 0, "root object 9"},
        {"ClassWithId without metadata", Bytes().header().u8(1).i32(1).i32(8).end().data, "ClassWithId", 17,
         "metadata id 8"},
        {"huge string length", Bytes().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).data,
         "BinaryObjectString", 17, "declares 2147483647 bytes"},
        {"length prefix too long", Bytes().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x10).data,
         "BinaryObjectString", 17, "larger than 2147483647"},
        {"text not UTF-8", Bytes().header().u8(6).i32(1).str("\xC3\x28").end().data, "BinaryObjectString", 17,
         "not valid UTF-8"},
        {"overlong UTF-8", Bytes().header().u8(6).i32(1).str("\xC0\xAF").end().data, "BinaryObjectString", 17,
         "not valid UTF-8"},
        {"huge member count", base().u8(5).i32(1).str("C").i32(0x7FFFFFFF).data, "ClassWithMembersAndTypes", 24,
         "member count 2147483647"},
        {"negative member count", base().u8(5).i32(1).str("C").i32(-1).data, "ClassWithMembersAndTypes", 24,
         "negative"},
        {"member named twice", base().u8(5).i32(1).str("C").i32(2).str("v").str("v").u8(0).u8(0).data,
         "ClassWithMembersAndTypes", 24, "appears twice"},
        {"member kind 9", base().u8(5).i32(1).str("C").i32(1).str("v").u8(9).data, "ClassWithMembersAndTypes", 24,
         "not a member kind"},
        {"primitive kind 4", base().u8(5).i32(1).str("C").i32(1).str("v").u8(0).u8(4).data, "ClassWithMembersAndTypes",
         24, "not a value kind"},
        {"primitive kind String", base().u8(5).i32(1).str("C").i32(1).str("v").u8(0).u8(18).data,
         "ClassWithMembersAndTypes", 24, "not a value kind"},
        {"class in a String member", base().stringHolder(1).intObject(3, 1).end().data, "ClassWithMembersAndTypes", 42,
         "not allowed as the value of a String member"},
        {"null run in a member", base().objectHolder(1).u8(13).u8(1).end().data, "ObjectNullMultiple256", 42,
         "not allowed"},
        {"typeless class not known", base().u8(3).i32(1).str("X").i32(0).i32(2).end().data, "ClassWithMembers", 24,
         "none are known for class 'X'"},
        {"decimal not a number", base().objectHolder(1).u8(8).u8(5).str("1e5").end().data, "MemberPrimitiveTyped", 42,
         "not a number"},
        {"date past 9999", base().objectHolder(1).u8(8).u8(13).i32(-1).i32(0x3FFFFFFF).end().data,
         "MemberPrimitiveTyped", 42, "beyond the year 9999"},
        {"char not UTF-8", base().objectHolder(1).u8(8).u8(3).u8(0xFF).end().data, "MemberPrimitiveTyped", 42,
         "not one valid UTF-8"},
        {"huge primitive array", Bytes().header().u8(15).i32(1).i32(0x7FFFFFFF).u8(8).data, "ArraySinglePrimitive", 17,
         "more than 1048576 values"},
        {"primitive array longer than the stream", Bytes().header().u8(15).i32(1).i32(1000).u8(8).i32(1).data,
         "ArraySinglePrimitive", 17, "1000 elements of Int32 need at least 4000 bytes"},
        {"negative array length", Bytes().header().u8(16).i32(1).i32(-2).data, "ArraySingleObject", 17, "negative"},
        {"huge object array", Bytes().header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).data,
         "ArraySingleObject", 17, "more than 1048576 values"},
        {"null run past the array", Bytes().header().u8(16).i32(1).i32(3).u8(14).i32(5).end().data, "ArraySingleObject",
         17, "run of 5 nulls overruns the 3"},
        {"null run of zero", Bytes().header().u8(16).i32(1).i32(1).u8(13).u8(0).end().data, "ObjectNullMultiple256", 26,
         "zero nulls"},
        {"huge rank", Bytes().header().u8(7).i32(1).u8(2).i32(0x7FFFFFFF).data, "BinaryArray", 17, "rank 2147483647"},
        {"lengths multiply past the cap",
         Bytes().header().u8(7).i32(1).u8(2).i32(3).i32(0x7FFFFFFF).i32(0x7FFFFFFF).i32(0x7FFFFFFF).data, "BinaryArray",
         17, "more than 1048576 elements"},
        {"single array of rank 2", Bytes().header().u8(7).i32(1).u8(0).i32(2).data, "BinaryArray", 17,
         "does not fit array shape 0"},
        {"nesting too deep", deep.data, "ClassWithMembersAndTypes", 17 + 7 + 18 * 64, "nest deeper than 64"},
        {"value cut short",
         [&] {
             // The intact stream has 47 bytes and its Int32 value starts at 43. Dropping two bytes
             // ends it at 45, halfway through that value, while the error still names the class
             // record at 24.
             auto b = base().intObject(1, 5).data;
             b.resize(b.size() - 2);
             return b;
         }(),
         "ClassWithMembersAndTypes", 24, "ends at offset 45 inside the Int32"},
    };
}

TEST(NrbfMalformed, EachBadStreamIsRefusedWithRecordOffsetAndReason) {
    for (const BadStream& bad : badStreams()) {
        SCOPED_TRACE(bad.name);
        const NrbfReadResult result = NrbfReader::read(bad.bytes);
        // The error is only meaningful after a refusal, so an accepted stream aborts the whole
        // test here and the remaining rows are not run.
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error.record, bad.record) << result.error.message();
        EXPECT_EQ(result.error.offset, bad.offset) << result.error.message();
        // Searches for a fragment, so the wording around it may change without breaking the table.
        EXPECT_NE(result.error.reason.find(bad.reason), std::string::npos) << result.error.message();
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the record and offset, for example "BinaryLibrary at offset 24: ".
        EXPECT_EQ(result.error.message().rfind(std::string(bad.record) + " at offset " + std::to_string(bad.offset) +
                                                   ": ",
                                               0),
                  0u);
    }
}

// A stream with every kind of record the reader knows, to cut and damage below.
std::vector<std::uint8_t> richStream() {
    Bytes b;
    b.header(1).library(2, "Lib");
    // Object 1 declares four members; their kinds, the extra type bytes and then the values must
    // follow in this same order.
    b.u8(5).i32(1).str("Rich").i32(4).str("n").str("s").str("o").str("a");
    // The first four bytes are the member kinds: primitive, String, Object and primitive array.
    // Only the first and last need a further type byte, 8 for Int32 and 11 for Single, before the
    // library id.
    b.u8(0).u8(1).u8(2).u8(7).u8(8).u8(11).i32(2);
    // Values in member order: n is -5, s is an inline string with id 3, o is a typed decimal, and
    // a refers forward to array 4, which is defined two records later.
    b.i32(-5).u8(6).i32(3).str("text \xC3\xA9").u8(8).u8(5).str("2.5").u8(9).i32(4);
    // Object array 5 has four elements: a reference to string 3, a run of two nulls, and object 6,
    // which borrows the layout of object 1 through a ClassWithId record. The values of object 6
    // are therefore again n, s, o and a: 9 and three nulls.
    b.u8(16).i32(5).i32(4).u8(9).i32(3).u8(13).u8(2).u8(1).i32(6).i32(1).i32(9).u8(10).u8(10).u8(10);
    b.u8(15).i32(4).i32(2).u8(11).f32(0.5f).f32(1e30f);
    // A rectangular 1 by 2 array of Int16. Its two elements are written as one little-endian
    // Int32, giving the bytes 01 00 02 00, hence the values 1 and 2.
    b.u8(7).i32(7).u8(2).i32(2).i32(1).i32(2).u8(0).u8(7).i32(0x00020001);
    // A last array whose only element refers back to array 5, so references to arrays are covered
    // too.
    b.u8(16).i32(8).i32(1).u8(9).i32(5);
    b.end();
    return b.data;
}

TEST(NrbfMalformed, RichStreamIsValid) {
    const NrbfReadResult result = NrbfReader::read(richStream());
    ASSERT_TRUE(result) << result.error.message();
    // Ids 1, 3, 4, 5, 6, 7 and 8. The library and the decimal inside member o have no object of
    // their own. If this stream were not valid, the truncation and damage tests below would prove
    // little.
    EXPECT_EQ(result.graph->objects.size(), 7u);
}

TEST(NrbfMalformed, EveryTruncationIsRefused) {
    const std::vector<std::uint8_t> full = richStream();
    // Stops one short of the full size. Even the longest cut lacks the MessageEnd byte, so it too
    // must be refused.
    for (std::size_t length = 0; length < full.size(); ++length) {
        const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        const NrbfReadResult result = NrbfReader::read(cut);
        ASSERT_FALSE(result) << "cut at " << length;
        // Equality is allowed because a missing MessageEnd is reported at the end of the stream,
        // which is the cut length itself.
        EXPECT_LE(result.error.offset, length);
        EXPECT_FALSE(result.error.reason.empty());
    }
}

// Damaged bytes either still make a legal stream or are refused; nothing in between, nothing worse.
TEST(NrbfMalformed, EveryDamagedByteIsReadOrRefused) {
    const std::vector<std::uint8_t> full = richStream();
    int refused = 0;
    for (std::size_t at = 0; at < full.size(); ++at) {
        // The masks flip the lowest bit, a middle bit, the top bit or the whole byte. They touch
        // small type codes and ids as well as the continuation bit of length prefixes.
        for (const std::uint8_t mask : {0x01, 0x10, 0x80, 0xFF}) {
            // A fresh copy each time, so exactly one byte differs from the valid stream.
            std::vector<std::uint8_t> damaged = full;
            damaged[at] ^= mask;
            const NrbfReadResult result = NrbfReader::read(damaged);
            if (!result) {
                ++refused;
                EXPECT_FALSE(result.error.record.empty());
                EXPECT_LT(result.error.offset, damaged.size());
            }
        }
    }
    // Four damages are tried per byte, so more than a quarter of them must be refused. This guards
    // against a reader that accepts nearly everything, which the loop alone would not notice.
    EXPECT_GT(refused, static_cast<int>(full.size()));
}

TEST(NrbfMalformed, LimitsAreTheCallersToChoose) {
    // A single run of 1000 nulls fills the array, so a few bytes stand for 1000 values. That
    // passes under the default limit of 1048576 but not under 999, one less than needed.
    const auto nulls = Bytes().header().u8(16).i32(1).i32(1000).u8(14).i32(1000).end().data;
    EXPECT_TRUE(NrbfReader::read(nulls));
    NrbfReadOptions small;
    small.maxValues = 999;
    EXPECT_FALSE(NrbfReader::read(nulls, small));

    // Three nested holders with a null innermost: within the default depth of 64, one level too
    // many for a limit of 2.
    Bytes nested = Bytes().header().library(2, "L");
    for (int i = 1; i <= 3; ++i) nested.objectHolder(i);
    nested.u8(10).end();
    EXPECT_TRUE(NrbfReader::read(nested.data));
    NrbfReadOptions shallow;
    shallow.maxDepth = 2;
    EXPECT_FALSE(NrbfReader::read(nested.data, shallow));
}

}  // namespace
