/*
 * Turns the bytes of an NRBF stream into a graph by recursive descent, or reports the first error
 * with a record name and an offset. The entry point builds a parser for one run, which reads the
 * header, then top-level records up to the end record, then checks what can only be known at the
 * end. Values written in place recurse through the same record readers, but the objects land in
 * one flat map and their holders keep references by id. The methods share a cursor, a stack of
 * open records, and budgets for depth and values.
 */
#include "engine/serial/NrbfReader.h"

#include "engine/serial/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <unordered_set>
#include <utility>

namespace engine {

// Gives, for example, "BinaryLibrary at offset 17: library id 2 is defined twice". For a failure
// inside a record the offset is where that record starts, not the byte that failed.
std::string NrbfReadError::message() const { return fmt::format("{} at offset {}: {}", record, offset, reason); }

namespace {

// Carries the first error out of the recursive descent; caught in NrbfReader::read and never escapes it.
struct Failure {
    NrbfReadError error;
};

// Covers what readClassRecord handles: ClassWithId and the four records that bring a layout of
// their own.
bool isClassRecord(std::uint8_t type) { return type >= 1 && type <= 5; }
// Type 7 gets its shape from readBinaryArrayShape, while 15 to 17 are the one-dimensional forms
// with their own cases in readArrayRecord.
bool isArrayRecord(std::uint8_t type) { return type == 7 || (type >= 15 && type <= 17); }

std::string_view binaryTypeName(NrbfBinaryType type) {
    switch (type) {
        case NrbfBinaryType::Primitive: return "Primitive";
        case NrbfBinaryType::String: return "String";
        case NrbfBinaryType::Object: return "Object";
        case NrbfBinaryType::SystemClass: return "SystemClass";
        case NrbfBinaryType::Class: return "Class";
        case NrbfBinaryType::ObjectArray: return "ObjectArray";
        case NrbfBinaryType::StringArray: return "StringArray";
        case NrbfBinaryType::PrimitiveArray: return "PrimitiveArray";
    }
    // Reached only by a value outside the enumerators; binaryType refuses stream bytes above 7
    // before it casts them.
    return "unknown";
}

// The fewest bytes one raw value of this kind takes (a Char takes 1 to 4, a Decimal at least its length byte).
std::size_t minimumSize(NrbfPrimitiveType type) {
    // Feeds the check that readArrayRecord makes before it reserves room. A figure too large here
    // would refuse valid arrays, while one too small would only weaken the check.
    switch (type) {
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16: return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single: return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime: return 8;
        default: return 1;
    }
}

// "-12.5" and the like: what the runtime writes for a decimal.
bool isDecimalText(std::string_view text) {
    // For "-12.5" the sign moves i to 1, the first digits move it to 3, the point to 4 and the
    // last digit to 5, which is the size, with digits at 3.
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    // One digit on either side of the point is enough, so ".5" and "5." pass while "-" and "."
    // fail. The second test turns away leftovers, as in "1e5" or "1.2.3".
    return digits > 0 && i == text.size();
}

constexpr std::uint64_t maxDateTimeTicks = 3155378975999999999ULL;  // 9999-12-31 23:59:59.9999999

// Serves a single run: the cursor and counters are not reset, and run moves the graph out. The
// bytes and options are borrowed, so both must outlive the parser.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const NrbfReadOptions& options) : bytes_(bytes), options_(options) {}

    // The end record is taken here and not in readTopLevelRecord, because it alone stops the loop.
    // finish has to come after the loop, since references and library ids may point forward to
    // records read later.
    NrbfGraph run() {
        readHeader();
        for (;;) {
            const std::size_t start = pos_;
            // Tested before the type byte is taken, so a stream cut between two records is
            // reported as lacking its end record, at the offset where the next record was due.
            if (pos_ == bytes_.size()) {
                Context context(*this, "MessageEnd", start);
                fail("missing: the stream ends before its end record");
            }
            const std::uint8_t type = bytes_[pos_++];
            if (type == static_cast<std::uint8_t>(NrbfRecordType::MessageEnd)) break;
            readTopLevelRecord(type, start);
        }
        finish();
        // graph_ is a member, so without std::move it would be copied into the result.
        return std::move(graph_);
    }

private:
    struct ContextEntry {
        std::string_view record;
        std::size_t offset;
    };

    // Names the record being read, for the error message; nested records push their own.
    class Context {
    public:
        Context(Parser& parser, std::string_view record, std::size_t offset) : parser_(parser) {
            parser_.contexts_.push_back({record, offset});
        }
        // Also runs while a Failure unwinds; by then fail has copied the name and offset into the
        // error.
        ~Context() { parser_.contexts_.pop_back(); }
        // A copy would pop the stack twice for one push.
        Context(const Context&) = delete;
        Context& operator=(const Context&) = delete;

    private:
        Parser& parser_;
    };

    class DepthGuard {
    public:
        explicit DepthGuard(Parser& parser) : parser_(parser) {
            // With maxDepth 3, the third nested class or array record brings depth_ to 3 and
            // passes, and the fourth brings it to 4 and fails. This bounds the recursion through
            // slotValue, which would otherwise follow the stream however deep it goes.
            if (++parser_.depth_ > parser_.options_.maxDepth) {
                parser_.fail(fmt::format("objects nest deeper than {} levels", parser_.options_.maxDepth));
            }
        }
        ~DepthGuard() { --parser_.depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        Parser& parser_;
    };

    // What a value slot may hold, from the member's or element's declared kind.
    struct Slot {
        NrbfBinaryType kind;
        bool allowNullRuns;  // array elements only
    };

    struct SlotValue {
        NrbfValue value;
        std::uint32_t nullRun = 0;  // > 0: this many nulls
    };

    // A MemberReference met while reading, held until finish because its target may come later in
    // the stream or be the very object still being read.
    struct PendingReference {
        std::int32_t id;
        std::size_t offset;
        NrbfBinaryType expected;
    };

    struct PendingLibrary {
        std::int32_t id;
        // Still a view when finish uses it, after the record's Context is gone, so it must refer
        // to text that lasts for the whole run.
        std::string_view record;
        std::size_t offset;
    };

    // Blames the innermost open record and falls back to the cursor when none is open. Being
    // noreturn, it lets functions such as primitive end in a failure without a value to return.
    [[noreturn]] void fail(std::string reason) const {
        const ContextEntry where = contexts_.empty() ? ContextEntry{"stream", pos_} : contexts_.back();
        throw Failure{NrbfReadError{std::string(where.record), where.offset, std::move(reason)}};
    }

    std::size_t remaining() const { return bytes_.size() - pos_; }

    // Must run before bytes are touched. It keeps pos_ at or below the stream's size; past it, the
    // subtraction in remaining would wrap to a huge number.
    void need(std::size_t count, std::string_view what) const {
        if (remaining() < count) {
            fail(fmt::format("the stream ends at offset {} inside the {} ({} bytes needed, {} left)", bytes_.size(),
                             what, count, remaining()));
        }
    }

    template <class T>
    T little(std::string_view what) {
        need(sizeof(T), what);
        std::array<std::uint8_t, sizeof(T)> raw{};
        // memcpy is used because the cursor can stand at any alignment. The bytes 2C 01 00 00 read
        // as an int32 give 300 on either kind of host, since a big-endian one reverses them first.
        std::memcpy(raw.data(), bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
        return std::bit_cast<T>(raw);
    }

    std::uint8_t byte(std::string_view what) { return little<std::uint8_t>(what); }
    std::int32_t int32(std::string_view what) { return little<std::int32_t>(what); }

    // A non-negative count of things that take at least bytesEach bytes each; refused when the rest of the
    // stream cannot hold that many, so nothing is sized from a number alone.
    std::int32_t count(std::string_view what, std::size_t bytesEach) {
        const std::size_t at = pos_;
        const std::int32_t n = int32(what);
        if (n < 0) fail(fmt::format("{} at offset {} is negative ({})", what, at, n));
        // Measured after the count itself has been read. With 9 bytes left and 2 bytes each the
        // limit is 9 / 2 = 4, so a count of 5 is refused. Dividing avoids a product that could
        // overflow.
        if (bytesEach > 0 && static_cast<std::size_t>(n) > remaining() / bytesEach) {
            fail(fmt::format("{} {} at offset {} exceeds what the {} bytes left can hold", what, n, at, remaining()));
        }
        return n;
    }

    void addValues(std::size_t n) {
        // valueCount_ stays at or below maxValues, so the subtraction cannot wrap, whereas
        // valueCount_ + n could. With a cap of 100 and 90 counted, 10 more pass and 11 fail. Class
        // members and array elements draw on the same budget, and the callers charge it before
        // they make room for values.
        if (n > options_.maxValues - valueCount_) {
            fail(fmt::format("the stream declares more than {} values", options_.maxValues));
        }
        valueCount_ += n;
    }

    std::string lengthPrefixedString(std::string_view what) {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        // Each byte gives seven bits of the length, lowest first, and its top bit says that
        // another byte follows: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
        for (int i = 0;; ++i) {
            const std::uint8_t b = byte(what);
            // Four bytes have given 28 bits, so the fifth may add only three more to stay within
            // 31. The mask also covers its continuation bit, so the loop ends here at the latest
            // and the shift never exceeds 28.
            if (i == 4 && (b & 0xF8) != 0) {
                fail(fmt::format("the length of the {} at offset {} is larger than 2147483647", what, at));
            }
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // Compared before the string is built, so a false length causes no allocation.
        if (length > remaining()) {
            fail(fmt::format("the {} at offset {} declares {} bytes, {} left", what, at, length, remaining()));
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        // Names and string objects both come through here, so the text the graph stores has passed
        // this test.
        if (!utf8::isValid(text)) fail(fmt::format("the {} at offset {} is not valid UTF-8", what, at));
        return text;
    }

    NrbfPrimitiveType primitiveType(std::string_view what) {
        const std::size_t at = pos_;
        const std::uint8_t type = byte(what);
        if (!nrbfIsValuePrimitive(type)) fail(fmt::format("{} at offset {} is {}, not a value kind", what, at, type));
        return static_cast<NrbfPrimitiveType>(type);
    }

    // Reads a bare value whose kind is already known, with no record byte in front, as in
    // primitive members and arrays. slotValue uses it too, once it has read the kind byte of a
    // MemberPrimitiveTyped.
    NrbfPrimitive primitive(NrbfPrimitiveType type) {
        const std::size_t at = pos_;
        switch (type) {
            // Any nonzero byte counts as true.
            case NrbfPrimitiveType::Boolean: return byte("Boolean") != 0;
            case NrbfPrimitiveType::Byte: return byte("Byte");
            case NrbfPrimitiveType::SByte: return little<std::int8_t>("SByte");
            case NrbfPrimitiveType::Int16: return little<std::int16_t>("Int16");
            case NrbfPrimitiveType::UInt16: return little<std::uint16_t>("UInt16");
            case NrbfPrimitiveType::Int32: return little<std::int32_t>("Int32");
            case NrbfPrimitiveType::UInt32: return little<std::uint32_t>("UInt32");
            case NrbfPrimitiveType::Int64: return little<std::int64_t>("Int64");
            case NrbfPrimitiveType::UInt64: return little<std::uint64_t>("UInt64");
            case NrbfPrimitiveType::Single: return little<float>("Single");
            case NrbfPrimitiveType::Double: return little<double>("Double");
            case NrbfPrimitiveType::TimeSpan: return NrbfTimeSpan{little<std::int64_t>("TimeSpan")};
            case NrbfPrimitiveType::DateTime: {
                const std::uint64_t raw = little<std::uint64_t>("DateTime");
                // The mask drops the top two bits, which are not part of the tick count, so a
                // value with one of them set is not mistaken for a date out of range. The stored
                // value keeps them.
                if ((raw & 0x3FFFFFFFFFFFFFFFULL) > maxDateTimeTicks) {
                    fail(fmt::format("the DateTime at offset {} lies beyond the year 9999", at));
                }
                return NrbfDateTime{raw};
            }
            case NrbfPrimitiveType::Char: {
                need(1, "Char");
                // Offers the decoder at most 4 bytes, and fewer near the end, so it cannot look
                // past the buffer. The cursor then moves by what the character took, for example 2
                // bytes for C3 A9.
                const std::string_view rest(reinterpret_cast<const char*>(bytes_.data() + pos_),
                                            std::min<std::size_t>(4, remaining()));
                const std::optional<utf8::Decoded> decoded = utf8::decodeOne(rest);
                if (!decoded) fail(fmt::format("the Char at offset {} is not one valid UTF-8 character", at));
                pos_ += decoded->length;
                return NrbfChar{decoded->code};
            }
            case NrbfPrimitiveType::Decimal: {
                std::string text = lengthPrefixedString("Decimal");
                if (!isDecimalText(text)) fail(fmt::format("the Decimal at offset {} is not a number", at));
                return NrbfDecimal{std::move(text)};
            }
            // Kinds read from the stream have passed primitiveType, but those from knownLayouts
            // have not, so the failure after the switch is still needed.
            case NrbfPrimitiveType::Null:
            case NrbfPrimitiveType::String: break;
        }
        fail(fmt::format("primitive kind {} holds no value", static_cast<int>(type)));
    }

    NrbfMemberType memberTypeInfo(NrbfBinaryType kind, std::string_view memberName, std::string_view record,
                                  std::size_t recordOffset) {
        NrbfMemberType type;
        type.binaryType = kind;
        // Reads what follows a kind byte: a primitive kind, a class name, or a class name and a
        // library id. The other kinds have no further bytes, so the cursor must stay put for them.
        switch (kind) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                type.primitiveType = primitiveType(fmt::format("the primitive kind of '{}'", memberName));
                break;
            case NrbfBinaryType::SystemClass:
                type.className = lengthPrefixedString(fmt::format("class name of '{}'", memberName));
                break;
            case NrbfBinaryType::Class:
                type.className = lengthPrefixedString(fmt::format("class name of '{}'", memberName));
                type.libraryId = int32("library id");
                // The library may be defined by a later record, so the id is noted with the record
                // to blame and looked up in finish.
                libraryUses_.push_back({type.libraryId, record, recordOffset});
                break;
            default: break;
        }
        return type;
    }

    NrbfBinaryType binaryType(std::string_view what) {
        const std::size_t at = pos_;
        const std::uint8_t kind = byte(what);
        if (kind > 7) fail(fmt::format("{} at offset {} is {}, not a member kind", what, at, kind));
        return static_cast<NrbfBinaryType>(kind);
    }

    void addObject(std::int32_t id, NrbfObject object) {
        if (id == 0) fail("object id 0 is not allowed");
        // An object is added once its values are complete, so those nested in it are added first.
        // When an outer and an inner object share an id, the error therefore names the outer
        // record.
        if (!graph_.objects.emplace(id, std::move(object)).second) {
            fail(fmt::format("object id {} is defined twice", id));
        }
    }

    void readHeader() {
        Context context(*this, "SerializationHeaderRecord", 0);
        if (bytes_.empty()) fail("the stream is empty");
        const std::uint8_t type = byte("record type");
        if (type != 0) {
            // Pushed over the header's own entry, so the error names the record actually found at
            // offset 0.
            Context other(*this, nrbfRecordName(type), 0);
            fail("a stream must start with a SerializationHeaderRecord");
        }
        // Names an object that has not been read yet, so it is only stored here and checked in
        // finish.
        graph_.rootId = int32("root id");
        graph_.headerId = int32("header id");
        const std::int32_t major = int32("major version");
        const std::int32_t minor = int32("minor version");
        if (major != 1 || minor != 0) fail(fmt::format("format version {}.{} is not 1.0", major, minor));
    }

    void readLibrary(std::size_t start) {
        Context context(*this, "BinaryLibrary", start);
        const std::int32_t id = int32("library id");
        std::string name = lengthPrefixedString("library name");
        // Libraries and objects have separate maps, so the same number may name one of each.
        if (!graph_.libraries.emplace(id, std::move(name)).second) {
            fail(fmt::format("library id {} is defined twice", id));
        }
    }

    void readTopLevelRecord(std::uint8_t type, std::size_t start) {
        if (type == static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary)) return readLibrary(start);
        // These branches come before the Context because the readers push their own. The returned
        // reference is dropped, as a top-level object has no holder and is found by its id in the
        // graph.
        if (isClassRecord(type)) return static_cast<void>(readClassRecord(type, start));
        if (isArrayRecord(type)) return static_cast<void>(readArrayRecord(type, start));
        if (type == static_cast<std::uint8_t>(NrbfRecordType::BinaryObjectString)) {
            return static_cast<void>(readStringRecord(start));
        }
        // Whatever gets this far is an error, and the switch only picks the wording. The end
        // record never arrives, since run takes it.
        Context context(*this, nrbfRecordName(type), start);
        switch (static_cast<NrbfRecordType>(type)) {
            case NrbfRecordType::SerializedStreamHeader: fail("a stream has one header, at its start");
            case NrbfRecordType::MemberPrimitiveTyped:
            case NrbfRecordType::MemberReference:
            case NrbfRecordType::ObjectNull:
            case NrbfRecordType::ObjectNullMultiple256:
            case NrbfRecordType::ObjectNullMultiple: fail("only allowed as a member value or array element");
            case NrbfRecordType::MethodCall:
            case NrbfRecordType::MethodReturn: fail("remoting method calls are not supported");
            default: fail(fmt::format("record type {} is not defined", type));
        }
    }

    NrbfReference readStringRecord(std::size_t start) {
        Context context(*this, "BinaryObjectString", start);
        const std::int32_t id = int32("object id");
        std::string text = lengthPrefixedString("string");
        addObject(id, NrbfStringObject{id, std::move(text)});
        return NrbfReference{id};
    }

    // Reads a class record up to its member values, which are left for readClassRecord. The object
    // id goes back through the id parameter.
    std::shared_ptr<const NrbfClassLayout> readLayout(std::uint8_t type, std::size_t start, std::int32_t& id) {
        const std::string_view record = nrbfRecordName(type);
        id = int32("object id");
        auto layout = std::make_shared<NrbfClassLayout>();
        layout->name = lengthPrefixedString("class name");
        // A member takes at least its name's length byte and, when typed, its kind byte.
        const bool typed = type == static_cast<std::uint8_t>(NrbfRecordType::ClassWithMembersAndTypes) ||
                           type == static_cast<std::uint8_t>(NrbfRecordType::SystemClassWithMembersAndTypes);
        const std::int32_t memberCount = count("member count", typed ? 2 : 1);
        layout->members.resize(static_cast<std::size_t>(memberCount));
        // A repeated name would make lookup by name ambiguous, as in NrbfClassObject::member.
        std::unordered_set<std::string> seen;
        for (NrbfMember& member : layout->members) {
            member.name = lengthPrefixedString("member name");
            if (!seen.insert(member.name).second) fail(fmt::format("member '{}' appears twice", member.name));
        }
        if (typed) {
            // The stream holds the kind bytes of all members first and their details afterwards,
            // so this takes two passes. Reading both for each member in turn would mistake the
            // next kind byte for a detail.
            std::vector<NrbfBinaryType> kinds;
            kinds.reserve(layout->members.size());
            for (const NrbfMember& member : layout->members) {
                kinds.push_back(binaryType(fmt::format("the kind of '{}'", member.name)));
            }
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                layout->members[i].type = memberTypeInfo(kinds[i], layout->members[i].name, record, start);
            }
        } else {
            const auto known = std::find_if(options_.knownLayouts.begin(), options_.knownLayouts.end(),
                                            [&](const NrbfClassLayout& l) { return l.name == layout->name; });
            if (known == options_.knownLayouts.end()) {
                fail(fmt::format("the record carries no member types and none are known for class '{}'", layout->name));
            }
            // The members keep the record's own order, which their values follow, and only the
            // types come from the known layout, matched by name. The known layout may have members
            // that the record lacks, but not the reverse.
            for (NrbfMember& member : layout->members) {
                const std::optional<std::size_t> index = known->indexOf(member.name);
                if (!index) fail(fmt::format("class '{}' has no member '{}'", layout->name, member.name));
                member.type = known->members[*index].type;
                if (member.type.binaryType == NrbfBinaryType::Class) {
                    libraryUses_.push_back({member.type.libraryId, record, start});
                }
            }
        }
        // The system class records carry no library id; libraryId then stays unset, and libraryOf
        // reports none.
        if (type == static_cast<std::uint8_t>(NrbfRecordType::ClassWithMembersAndTypes) ||
            type == static_cast<std::uint8_t>(NrbfRecordType::ClassWithMembers)) {
            layout->libraryId = int32("library id");
            libraryUses_.push_back({*layout->libraryId, record, start});
        }
        // Stored before any value is read, so an object nested in this one can already name it as
        // its metadata id, as in a linked list where each node holds the next. A repeated id
        // replaces the entry here, but addObject then refuses the object.
        layouts_[id] = layout;
        return layout;
    }

    NrbfReference readClassRecord(std::uint8_t type, std::size_t start) {
        Context context(*this, nrbfRecordName(type), start);
        DepthGuard depth(*this);
        std::int32_t id = 0;
        std::shared_ptr<const NrbfClassLayout> layout;
        if (type == static_cast<std::uint8_t>(NrbfRecordType::ClassWithId)) {
            id = int32("object id");
            const std::int32_t metadataId = int32("metadata id");
            // Only records that went through readLayout are in layouts_, so the metadata id must
            // name one of those and not another ClassWithId object.
            const auto it = layouts_.find(metadataId);
            if (it == layouts_.end()) fail(fmt::format("metadata id {} names no earlier class record", metadataId));
            layout = it->second;
        } else {
            layout = readLayout(type, start, id);
        }
        // Charged for each object and not for each layout, because a ClassWithId record of a few
        // bytes can call for as many values as a large earlier layout has members.
        addValues(layout->members.size());
        NrbfClassObject object{id, layout, {}};
        // A member takes at least one byte, so with fewer bytes than members left the loop is
        // bound to fail and a larger reservation would be wasted.
        object.values.reserve(std::min(layout->members.size(), remaining()));
        for (const NrbfMember& member : layout->members) {
            // Primitive members are bare bytes, while the others start with a record type. Null
            // runs are refused for members, so each pass adds exactly one value and the values
            // stay in line with the layout.
            if (member.type.binaryType == NrbfBinaryType::Primitive) {
                object.values.emplace_back(primitive(member.type.primitiveType));
            } else {
                object.values.push_back(slotValue({member.type.binaryType, false}).value);
            }
        }
        addObject(id, std::move(object));
        return NrbfReference{id};
    }

    NrbfReference readArrayRecord(std::uint8_t type, std::size_t start) {
        Context context(*this, nrbfRecordName(type), start);
        DepthGuard depth(*this);
        NrbfArrayObject array;
        array.id = int32("object id");
        std::size_t total = 0;
        switch (static_cast<NrbfRecordType>(type)) {
            case NrbfRecordType::ArraySinglePrimitive: {
                const std::int32_t length = int32("length");
                if (length < 0) fail(fmt::format("length {} is negative", length));
                array.elementType = NrbfMemberType::primitive(primitiveType("element kind"));
                array.lengths = {length};
                total = static_cast<std::size_t>(length);
                break;
            }
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString: {
                const std::int32_t length = int32("length");
                if (length < 0) fail(fmt::format("length {} is negative", length));
                array.elementType = type == static_cast<std::uint8_t>(NrbfRecordType::ArraySingleObject)
                                        ? NrbfMemberType::object()
                                        : NrbfMemberType::string();
                array.lengths = {length};
                total = static_cast<std::size_t>(length);
                break;
            }
            default: total = readBinaryArrayShape(array, start); break;
        }
        // Shapes 3 and up have already filled in one bound for each dimension, so nothing changes
        // for them; the other arrays get their zeros here.
        array.lowerBounds.resize(array.lengths.size(), 0);
        addValues(total);
        if (array.elementType.binaryType == NrbfBinaryType::Primitive) {
            const std::size_t size = minimumSize(array.elementType.primitiveType);
            // Three Int32 elements with 11 bytes left give 11 / 4 = 2, and 3 > 2 is refused before
            // room is reserved. For Char and Decimal the size is a lower bound, so the reads below
            // can still run out.
            if (total > remaining() / size) {
                fail(fmt::format("{} elements of {} need at least {} bytes, {} left", total,
                                 nrbfPrimitiveName(array.elementType.primitiveType), total * size, remaining()));
            }
            array.elements.reserve(total);
            for (std::size_t i = 0; i < total; ++i) {
                array.elements.emplace_back(primitive(array.elementType.primitiveType));
            }
        } else {
            // Here total may rightly exceed the bytes left, as one null run covers many elements
            // in a few bytes. The reservation is only a starting size and the vector grows when
            // needed, within the limit addValues has set.
            array.elements.reserve(std::min(total, remaining()));
            // Counts elements and not records, since one run can fill several; an empty array
            // reads nothing.
            while (array.elements.size() < total) {
                SlotValue element = slotValue({array.elementType.binaryType, true});
                if (element.nullRun > 0) {
                    // With 7 of 10 elements filled, 3 are left, so a run of 3 passes and a run of
                    // 4 fails.
                    const std::size_t left = total - array.elements.size();
                    if (element.nullRun > left) {
                        fail(fmt::format("a run of {} nulls overruns the {} elements left", element.nullRun, left));
                    }
                    array.elements.resize(array.elements.size() + element.nullRun, NrbfNull{});
                } else {
                    array.elements.push_back(std::move(element.value));
                }
            }
        }
        // Copied out first, because array is moved from in the next call.
        const std::int32_t id = array.id;
        addObject(id, std::move(array));
        return NrbfReference{id};
    }

    // The BinaryArray record's shape and element kind; returns the element count.
    std::size_t readBinaryArrayShape(NrbfArrayObject& array, std::size_t start) {
        const std::size_t at = pos_;
        const std::uint8_t shape = byte("array shape");
        if (shape > 5) fail(fmt::format("array shape {} at offset {} is not defined", shape, at));
        const std::int32_t rank = int32("rank");
        const bool single = shape == 0 || shape == 1 || shape == 3 || shape == 4;  // single and jagged: one dimension
        // Shapes 2 and 5 are the ones that may have more than one dimension, up to 32.
        if (rank < 1 || rank > 32 || (single && rank != 1)) {
            fail(fmt::format("rank {} does not fit array shape {}", rank, shape));
        }
        // Grows as the product of the lengths: a 3 by 4 array takes it from 1 to 3 to 12. A zero
        // length makes the array empty, but the lengths after it are still read to keep the cursor
        // in step.
        std::size_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            const std::int32_t length = int32("length");
            if (length < 0) fail(fmt::format("length {} is negative", length));
            array.lengths.push_back(length);
            // Checked against the cap as it grows, so the product can never overflow.
            total *= static_cast<std::size_t>(length);
            if (total > options_.maxValues) {
                fail(fmt::format("the array declares more than {} elements", options_.maxValues));
            }
        }
        // The lower bounds stand after all the lengths and before the element kind, so they must
        // be consumed at this point.
        if (shape >= 3) {
            for (std::int32_t i = 0; i < rank; ++i) array.lowerBounds.push_back(int32("lower bound"));
        }
        const NrbfBinaryType kind = binaryType("element kind");
        array.elementType = memberTypeInfo(kind, "elements", "BinaryArray", start);
        return total;
    }

    static bool allows(NrbfBinaryType kind, std::uint8_t record) {
        const auto type = static_cast<NrbfRecordType>(record);
        // Judges an object written in place by its record type alone; finish applies a similar
        // rule to references. For class kinds any class record will do, as the declared class name
        // is not compared.
        switch (kind) {
            case NrbfBinaryType::String: return type == NrbfRecordType::BinaryObjectString;
            case NrbfBinaryType::Object:
                return type == NrbfRecordType::BinaryObjectString || type == NrbfRecordType::MemberPrimitiveTyped ||
                       isClassRecord(record) || isArrayRecord(record);
            case NrbfBinaryType::SystemClass:
            case NrbfBinaryType::Class: return isClassRecord(record);
            case NrbfBinaryType::ObjectArray:
            case NrbfBinaryType::StringArray:
            case NrbfBinaryType::PrimitiveArray: return isArrayRecord(record);
            // Primitive slots hold bare bytes, which primitive reads without a record type, so no
            // record fits them.
            case NrbfBinaryType::Primitive: return false;
        }
        return false;
    }

    // One value that is a record of its own: a null, a reference, an object written in place, a typed primitive.
    SlotValue slotValue(Slot slot) {
        // Repeats only to step over library records; any other record returns or fails.
        for (;;) {
            const std::size_t start = pos_;
            const std::uint8_t type = byte("value record");
            const auto record = static_cast<NrbfRecordType>(type);
            // The runtime writes a library just before the first object that needs it, also between values.
            if (record == NrbfRecordType::BinaryLibrary) {
                readLibrary(start);
                continue;
            }
            // A null is accepted whatever kind the slot declares, so it is handled before allows
            // is asked.
            if (record == NrbfRecordType::ObjectNull) return {NrbfNull{}, 0};
            if (record == NrbfRecordType::MemberReference) {
                Context context(*this, "MemberReference", start);
                const std::int32_t id = int32("object id");
                references_.push_back({id, start, slot.kind});
                return {NrbfReference{id}, 0};
            }
            // In a member slot these records skip this branch and are then refused through allows.
            if (slot.allowNullRuns &&
                (record == NrbfRecordType::ObjectNullMultiple256 || record == NrbfRecordType::ObjectNullMultiple)) {
                Context context(*this, nrbfRecordName(type), start);
                std::uint32_t run = 0;
                if (record == NrbfRecordType::ObjectNullMultiple256) {
                    run = byte("null count");
                } else {
                    const std::int32_t n = int32("null count");
                    if (n < 0) fail(fmt::format("null count {} is negative", n));
                    run = static_cast<std::uint32_t>(n);
                }
                // A nullRun of 0 marks a single value, so an empty run passed on would be stored
                // as one null.
                if (run == 0) fail("a run of zero nulls");
                return {NrbfNull{}, run};
            }
            if (!allows(slot.kind, type)) {
                Context context(*this, nrbfRecordName(type), start);
                fail(fmt::format("not allowed as the value of a {} {}", binaryTypeName(slot.kind),
                                 slot.allowNullRuns ? "element" : "member"));
            }
            // From here on the record is known to fit the slot. Its reader adds the object to the
            // graph and the slot keeps a reference, which needs no entry in references_ because
            // the target already exists and its kind has been checked.
            if (record == NrbfRecordType::BinaryObjectString) return {readStringRecord(start), 0};
            if (record == NrbfRecordType::MemberPrimitiveTyped) {
                Context context(*this, "MemberPrimitiveTyped", start);
                return {primitive(primitiveType("primitive kind")), 0};
            }
            if (isClassRecord(type)) return {readClassRecord(type, start), 0};
            return {readArrayRecord(type, start), 0};
        }
    }

    void finish() {
        // The end record is a single byte that run has just consumed, so it lies one before the
        // cursor.
        const std::size_t endOffset = pos_ - 1;
        if (pos_ != bytes_.size()) {
            Context context(*this, "MessageEnd", endOffset);
            fail(fmt::format("{} bytes follow the end of the stream", bytes_.size() - pos_));
        }
        for (const PendingLibrary& use : libraryUses_) {
            if (!graph_.libraries.contains(use.id)) {
                Context context(*this, use.record, use.offset);
                fail(fmt::format("library id {} is never defined", use.id));
            }
        }
        for (const PendingReference& reference : references_) {
            Context context(*this, "MemberReference", reference.offset);
            const NrbfObject* target = graph_.find(reference.id);
            if (!target) fail(fmt::format("object {} is never defined", reference.id));
            // Compares the target's variant alternative with the slot's declared kind. A reference
            // to a string from an array slot fails, for example, but neither class names nor array
            // element types are compared.
            const bool fits = [&] {
                switch (reference.expected) {
                    case NrbfBinaryType::String: return std::holds_alternative<NrbfStringObject>(*target);
                    case NrbfBinaryType::SystemClass:
                    case NrbfBinaryType::Class: return std::holds_alternative<NrbfClassObject>(*target);
                    case NrbfBinaryType::ObjectArray:
                    case NrbfBinaryType::StringArray:
                    case NrbfBinaryType::PrimitiveArray: return std::holds_alternative<NrbfArrayObject>(*target);
                    // An Object slot takes a target of any kind.
                    default: return true;
                }
            }();
            if (!fits) {
                fail(
                    fmt::format("object {} does not fit a {} value", reference.id, binaryTypeName(reference.expected)));
            }
        }
        // The root may be a string or an array as well; NrbfGraph::rootClass is what narrows it to
        // a class object.
        if (!graph_.root()) {
            Context context(*this, "SerializationHeaderRecord", 0);
            fail(fmt::format("the root object {} is never defined", graph_.rootId));
        }
    }

    std::span<const std::uint8_t> bytes_;
    const NrbfReadOptions& options_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::size_t valueCount_ = 0;
    NrbfGraph graph_;
    // One entry for each record being read, innermost last.
    std::vector<ContextEntry> contexts_;
    // Keyed by the object id of the class record that brought the layout; the objects built from
    // it share ownership.
    std::map<std::int32_t, std::shared_ptr<const NrbfClassLayout>> layouts_;
    std::vector<PendingReference> references_;
    std::vector<PendingLibrary> libraryUses_;
};

}  // namespace

// Turns a parse error or a failed allocation into a result without a graph. The parser and
// whatever it had built are destroyed during unwinding, so no partial graph gets out.
NrbfReadResult NrbfReader::read(std::span<const std::uint8_t> bytes, const NrbfReadOptions& options) {
    try {
        Parser parser(bytes, options);
        return NrbfReadResult{parser.run(), {}};
    } catch (const Failure& failure) {
        return NrbfReadResult{std::nullopt, failure.error};
    } catch (const std::bad_alloc&) {
        // The parser is already gone here and its position with it, hence the general record name
        // and offset 0.
        return NrbfReadResult{std::nullopt, NrbfReadError{"stream", 0, "out of memory"}};
    }
}

}  // namespace engine
