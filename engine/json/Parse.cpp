#include "engine/json/Parse.h"

#include <utility>

namespace engine::json {

namespace {

// Line and column (both 1-based) of a byte offset, for errors a designer can find.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// RapidJSON 1.1 turns a \u escape of a lone low surrogate ("\uDC00") into bytes that are not UTF-8, and
// its writer copies them out as they are: a file read once would be refused at the next read, and a
// settings file or save lost for it (found by fuzzing). Raw surrogate bytes are refused by the encoding
// check already, so any here came from such an escape; each becomes U+FFFD, the character that stands
// for text that could not be read, which has the same length in UTF-8.
bool HoldsSurrogate(const char* str, rapidjson::SizeType length) {
    for (rapidjson::SizeType i = 0; i + 1 < length; ++i)
        if (static_cast<unsigned char>(str[i]) == 0xED && static_cast<unsigned char>(str[i + 1]) >= 0xA0)
            return true;
    return false;
}

void ReplaceSurrogates(std::string& text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xED && static_cast<unsigned char>(text[i + 1]) >= 0xA0)
            text.replace(i, 3, "\xEF\xBF\xBD");
}

// Passes every parse event on to the document while counting the open objects and arrays, and stops
// the parse at the first one past the limit; strings come out as UTF-8.
class DepthLimitedHandler {
public:
    DepthLimitedHandler(Document& document, std::size_t maxDepth)
        : _document(document), _maxDepth(maxDepth) {}

    bool Null() { return _document.Null(); }
    bool Bool(bool b) { return _document.Bool(b); }
    bool Int(int i) { return _document.Int(i); }
    bool Uint(unsigned u) { return _document.Uint(u); }
    bool Int64(int64_t i) { return _document.Int64(i); }
    bool Uint64(uint64_t u) { return _document.Uint64(u); }
    bool Double(double d) { return _document.Double(d); }
    bool RawNumber(const char* str, rapidjson::SizeType length, bool copy) {
        return _document.RawNumber(str, length, copy);
    }
    bool String(const char* str, rapidjson::SizeType length, bool copy) {
        if (!HoldsSurrogate(str, length))
            return _document.String(str, length, copy);
        return _document.String(Mended(str, length), length, true);
    }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) {
        if (!HoldsSurrogate(str, length))
            return _document.Key(str, length, copy);
        return _document.Key(Mended(str, length), length, true);
    }
    bool StartObject() { return Open() && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --_depth;
        return _document.EndObject(members);
    }
    bool StartArray() { return Open() && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --_depth;
        return _document.EndArray(elements);
    }

    bool TooDeep() const { return _tooDeep; }

private:
    const char* Mended(const char* str, rapidjson::SizeType length) {
        _mended.assign(str, length);
        ReplaceSurrogates(_mended);
        return _mended.data();
    }
    bool Open() {
        if (++_depth <= _maxDepth)
            return true;
        _tooDeep = true;
        return false;
    }

    Document& _document;
    std::size_t _maxDepth;
    std::size_t _depth = 0;
    bool _tooDeep = false;
    std::string _mended;
};

// No kParseFullPrecisionFlag: RapidJSON 1.1's full-precision path asserts and reads out of bounds on
// long runs of fraction digits or odd NaN spellings (found by fuzzing). The normal path is within a
// few units of the last place of a double, far below the resolution of the 32-bit floats we store.
constexpr unsigned kDataFlags =
    rapidjson::kParseNanAndInfFlag | rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
constexpr unsigned kRelaxedFlags =
    kDataFlags | rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag;

template <unsigned Flags>
rapidjson::ParseResult Run(std::string_view text, Document& document, DepthLimitedHandler& handler) {
    rapidjson::ParseResult result;
    auto generate = [&](Document&) {
        rapidjson::MemoryStream stream(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(stream);
        rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, StackAllocator> reader;
        result = reader.Parse<Flags>(input, handler);
        return !result.IsError();
    };
    document.Populate(generate);
    return result;
}

} // namespace

bool Parse(std::string_view text, Document& document, const ParseOptions& options, std::string& error) {
    document.SetNull();
    if (text.size() > options.limits.maxBytes) {
        error = "larger than " + std::to_string(options.limits.maxBytes) + " bytes";
        return false;
    }
    DepthLimitedHandler handler(document, options.limits.maxDepth);
    const rapidjson::ParseResult result = options.relaxed ? Run<kRelaxedFlags>(text, document, handler)
                                                          : Run<kDataFlags>(text, document, handler);
    if (!result.IsError())
        return true;
    document.SetNull();
    const auto [line, column] = LineAndColumn(text, result.Offset());
    const std::string where = "line " + std::to_string(line) + ", column " + std::to_string(column);
    if (handler.TooDeep())
        error = "nested deeper than " + std::to_string(options.limits.maxDepth) + " levels at " + where;
    else
        error = "not valid JSON at " + where + ": " + rapidjson::GetParseError_En(result.Code());
    return false;
}

} // namespace engine::json
