/*
 * Turns YAML text into a tree of typed values, each carrying the file, line and column it came
 * from for error messages. ParseYamlFile checks and reads the file and passes its text to
 * ParseYamlText, which runs two scans for things the parser lets through and then feeds parser
 * events to ValueBuilder. The builder keeps a stack of open lists and maps and hands each finished
 * value to the one around it. Problems found on the way are thrown as DataError with a position in
 * front.
 */
#include "engine/core/Value.h"

#include "engine/core/Limits.h"
#include "engine/core/Utf8Check.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

// Gives "a.yaml:3:5", or just the file name when no line is known. Lines count from 1, so 0 means
// unknown.
std::string Mark::ToString() const {
    std::string f = file ? *file : std::string("<input>");
    if (line <= 0) return f;
    return f + ":" + std::to_string(line) + ":" + std::to_string(column);
}

Value Value::Bool(bool b, Mark m) {
    Value v;
    v._kind = Kind::Bool;
    v._b = b;
    v._mark = std::move(m);
    return v;
}
Value Value::Int(int64_t i, Mark m) {
    Value v;
    v._kind = Kind::Int;
    v._i = i;
    v._mark = std::move(m);
    return v;
}
Value Value::Float(double f, Mark m) {
    Value v;
    v._kind = Kind::Float;
    v._f = f;
    v._mark = std::move(m);
    return v;
}
Value Value::String(std::string s, Mark m) {
    Value v;
    v._kind = Kind::String;
    v._s = std::move(s);
    v._mark = std::move(m);
    return v;
}
Value Value::List(Mark m) {
    Value v;
    v._kind = Kind::List;
    v._mark = std::move(m);
    return v;
}
Value Value::Map(Mark m) {
    Value v;
    v._kind = Kind::Map;
    v._mark = std::move(m);
    return v;
}

// Worded to follow "expected ..., found" in WrongKind.
const char* Value::kindName() const {
    switch (_kind) {
        case Kind::Null:
            return "nothing";
        case Kind::Bool:
            return "a boolean";
        case Kind::Int:
            return "an integer";
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a text";
        case Kind::List:
            return "a list";
        case Kind::Map:
            return "a map";
    }
    return "?";
}

// Gives null both for a missing key and for a value that is not a map, so callers can look up
// without testing the kind.
const Value* Value::Get(std::string_view key) const {
    if (_kind != Kind::Map) return nullptr;
    for (const auto& [k, v] : _map)
        if (k == key) return &v;
    return nullptr;
}

// A null value turns into a map on its first Set. Setting an existing key replaces the value in
// place, so keys stay unique and keep the order in which they were first added.
void Value::Set(std::string key, Value v) {
    if (_kind == Kind::Null) _kind = Kind::Map;
    for (auto& [k, old] : _map)
        if (k == key) {
            old = std::move(v);
            return;
        }
    _map.emplace_back(std::move(key), std::move(v));
}

std::string Value::ToString() const {
    switch (_kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return _b ? "true" : "false";
        case Kind::Int:
            return std::to_string(_i);
        case Kind::Float: {
            std::ostringstream o;
            // Default stream precision is six significant digits: 0.1234567 comes out as 0.123457,
            // so this text is for reading, not for storing the exact number.
            o << _f;
            return o.str();
        }
        case Kind::String:
            return _s;
        case Kind::List: {
            std::string out = "[";
            for (size_t i = 0; i < _list.size(); ++i) out += (i ? ", " : "") + _list[i].ToString();
            return out + "]";
        }
        case Kind::Map: {
            std::string out = "{";
            for (size_t i = 0; i < _map.size(); ++i)
                out += (i ? ", " : "") + _map[i].first + ": " + _map[i].second.ToString();
            return out + "}";
        }
    }
    return "";
}

// Numbers come before the kind test so that an integer 1 equals a float 1.0. The tolerance is
// absolute and is passed down into lists and maps: with 0.01, 1.0 equals 1.005.
bool Value::Equals(const Value& o, double tol) const {
    if (isNumber() && o.isNumber()) return std::fabs(asNumber() - o.asNumber()) <= tol;
    if (_kind != o._kind) return false;
    switch (_kind) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return _b == o._b;
        case Kind::String:
            return _s == o._s;
        case Kind::List:
            if (_list.size() != o._list.size()) return false;
            for (size_t i = 0; i < _list.size(); ++i)
                if (!_list[i].Equals(o._list[i], tol)) return false;
            return true;
        case Kind::Map:
            // Order does not matter for maps. With equal sizes and unique keys, finding each key
            // of one in the other is enough; no second pass is needed.
            if (_map.size() != o._map.size()) return false;
            for (const auto& [k, v] : _map) {
                const Value* ov = o.Get(k);
                if (!ov || !v.Equals(*ov, tol)) return false;
            }
            return true;
        default:
            return false;
    }
}

DataError::DataError(const Mark& mark, const std::string& message)
    : std::runtime_error(mark.ToString() + ": " + message) {}

namespace {

// yaml-cpp counts lines and columns from 0 and uses a negative line for "no position": its 2 and 4
// become 3 and 5, and a missing position leaves the defaults.
Mark MarkOf(const YAML::Mark& m, const std::shared_ptr<const std::string>& file) {
    Mark out;
    out.file = file;
    if (m.line >= 0) {
        out.line = m.line + 1;
        out.column = m.column + 1;
    }
    return out;
}

// Picks the type of an unquoted scalar, trying null, boolean, integer and float in that order and
// falling back to text. "12" is an integer; "1.5" stops the integer read at the dot and becomes a
// float; "1.5m" fits neither and stays text.
Value PlainScalar(const std::string& s, Mark mark) {
    if (s == "~" || s == "null" || s == "Null" || s == "NULL" || s.empty()) {
        Value v;
        v.SetMark(std::move(mark));
        return v;
    }
    if (s == "true" || s == "True" || s == "TRUE") return Value::Bool(true, std::move(mark));
    if (s == "false" || s == "False" || s == "FALSE") return Value::Bool(false, std::move(mark));
    {
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old error would
        // spoil the test. A number too large for 64 bits fails here and is then read as a float.
        errno = 0;
        long long i = std::strtoll(s.c_str(), &end, 10);
        if (end && *end == '\0' && errno == 0 &&
            (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-' || s[0] == '+'))
            return Value::Int(i, std::move(mark));
    }
    {
        char* end = nullptr;
        // strtod also accepts words such as "inf" and "nan"; the first-character test keeps those
        // as text, and the finite test does the same for "-inf" and "1e999".
        double d = std::strtod(s.c_str(), &end);
        if (end && *end == '\0' &&
            (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-' || s[0] == '+' || s[0] == '.'))
            if (std::isfinite(d)) return Value::Float(d, std::move(mark));
    }
    return Value::String(s, std::move(mark));
}

// Builds Values straight from the parser's events: much faster than going through YAML::Node.
class ValueBuilder final : public YAML::EventHandler {
public:
    explicit ValueBuilder(std::shared_ptr<const std::string> file) : _file(std::move(file)) {}
    Value TakeResult() { return std::move(_result); }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        Value v;
        v.SetMark(MarkOf(mark, _file));
        // No scalar text is passed, so a null in the place of a key is refused by Complete.
        Complete(std::move(v), anchor, nullptr);
    }
    // Content is written by hand: an alias only saves typing, and a few nested ones expand to
    // billions of values. Prefabs do what aliases would.
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
        throw DataError(MarkOf(mark, _file),
                        "YAML aliases (*name) are not used here: write the value out, or use a prefab");
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& value) override {
        Mark m = MarkOf(mark, _file);
        if (!IsValidUtf8(value)) throw DataError(m, "text that is not valid UTF-8");
        Count(m);
        // yaml-cpp reports the tag "!" for quoted scalars. They skip type detection, so "12" in
        // quotes stays a text.
        Value v = tag == "!" ? Value::String(value, m) : PlainScalar(value, m);
        Complete(std::move(v), anchor, &value);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        Open(Value::List(MarkOf(mark, _file)), anchor);
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        Open(Value::Map(MarkOf(mark, _file)), anchor);
    }
    void OnMapEnd() override { Close(); }

private:
    // One list or map still being filled. In a map the key waits here until its value is complete,
    // which may be many events later.
    struct Frame {
        Value value;
        YAML::anchor_t anchor;
        bool haveKey = false;
        std::string key;
    };

    void Count(const Mark& m) {
        // Counts before comparing, so a file with exactly the limit still loads.
        if (++_values > limits::YAML_VALUES)
            throw DataError(m, "more than " + std::to_string(limits::YAML_VALUES) + " values in one file");
    }

    void Open(Value v, YAML::anchor_t anchor) {
        // A list or map that starts where a map expects a key would be a compound key, which the
        // string keys cannot hold.
        if (!_stack.empty() && _stack.back().value.isMap() && !_stack.back().haveKey)
            throw DataError(v.mark(), "map keys must be plain names");
        // Bounds the nesting of parsed values, and with it the recursion of ToString and Equals
        // over them.
        if (_stack.size() >= limits::YAML_DEPTH)
            throw DataError(v.mark(),
                            "nested more than " + std::to_string(limits::YAML_DEPTH) + " levels deep");
        Count(v.mark());
        _stack.push_back(Frame{std::move(v), anchor});
    }

    void Close() {
        // Moved out and popped first, so that Complete sees the enclosing list or map on top of
        // the stack.
        Frame f = std::move(_stack.back());
        _stack.pop_back();
        Complete(std::move(f.value), f.anchor, nullptr);
    }

    // Places a finished value: as the result when nothing is open, else as a list item, a key or
    // the value for the waiting key. For "pos: [1, 2]", "pos" becomes the key, 1 and 2 go into the
    // opened list, and closing that list sets it under "pos".
    void Complete(Value v, YAML::anchor_t, const std::string* scalarText) {
        if (_stack.empty()) {
            _result = std::move(v);
            return;
        }
        Frame& parent = _stack.back();
        if (parent.value.isList()) {
            parent.value.Push(std::move(v));
        } else if (!parent.haveKey) {
            if (!scalarText) throw DataError(v.mark(), "map keys must be plain names");
            // yaml-cpp keeps the first of two equal keys without a word: say it.
            if (parent.value.Has(*scalarText))
                throw DataError(v.mark(), "duplicate key \"" + *scalarText + "\"");
            // Keys keep their source text, not the detected type: the key 1 is stored as "1" and
            // true as "true".
            parent.key = *scalarText;
            parent.haveKey = true;
        } else {
            parent.value.Set(std::move(parent.key), std::move(v));
            parent.key.clear();
            parent.haveKey = false;
        }
    }

    std::shared_ptr<const std::string> _file;
    std::vector<Frame> _stack;
    size_t _values = 0;
    Value _result;
};

// A second document would be read by nobody: say so rather than drop it. A line that starts
// with "---" (then a space or its end) is a document marker wherever it stands, so the text
// tells without parsing it twice; one before any content only opens the first document.
void CheckOneDocument(const std::string& text, const std::shared_ptr<const std::string>& file) {
    // Becomes true at the first line that is neither blank, a comment nor a marker. A comment
    // followed by "---" therefore passes, while "a: 1" followed by "---" throws at the second
    // line.
    bool content = false;
    int line = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ++line;
        const std::string_view l(text.data() + start, end - start);
        // "----" and "---x" are ordinary text. The '\r' covers files with Windows line ends, where
        // it remains after the split at '\n'.
        const bool marker =
            l.rfind("---", 0) == 0 && (l.size() == 3 || l[3] == ' ' || l[3] == '\t' || l[3] == '\r');
        if (marker && content) {
            Mark m;
            m.file = file;
            m.line = line;
            m.column = 1;
            throw DataError(m, "a second YAML document (after ---): one file holds one document");
        }
        const size_t first = l.find_first_not_of(" \t\r");
        if (!marker && first != std::string_view::npos && l[first] != '#') content = true;
        start = end + 1;
    }
}

void CheckQuotesClosed(const std::string& text, const std::shared_ptr<const std::string>& file) {
    // yaml-cpp takes an unterminated quoted scalar at the end of the input as complete.
    int line = 1, col = 0, openLine = 0, openCol = 0;
    // Holds the quote character we are inside, or 0 when outside.
    char open = 0;
    bool comment = false;
    // Starts as a line break so that a quote or '#' at the very start of the text is recognised.
    char prev = '\n';
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        ++col;
        if (c == '\n') {
            ++line;
            col = 0;
            comment = false;
            // Outside quotes a new line starts afresh. Inside them the text runs on, since a
            // quoted scalar may span lines.
            if (open == 0) {
                prev = c;
                continue;
            }
        }
        if (comment) continue;
        if (open) {
            // In double quotes a backslash escapes the next character, so both are skipped and \"
            // does not close the text.
            if (open == '"' && c == '\\') {
                ++i;
                ++col;
                continue;
            }
            if (c == open) {
                // In single quotes a doubled quote stands for one quote character: 'it''s' closes
                // only at its last quote.
                if (open == '\'' && i + 1 < text.size() && text[i + 1] == '\'') {
                    ++i;
                    ++col;
                    continue;
                }
                open = 0;
            }
        } else if (c == '#' && (prev == ' ' || prev == '\t' || prev == '\n')) {
            // A '#' in the middle of a word, as in a#b, is text; only after a blank or at a line
            // start does it hide the rest of the line, quotes included.
            comment = true;
        } else if ((c == '"' || c == '\'') && (prev == ' ' || prev == '\t' || prev == '\n' || prev == '[' ||
                                               prev == '{' || prev == ',' || prev == ':' || prev == '-')) {
            // A quote opens only where a value or key can begin. The apostrophe in don't follows a
            // letter and is passed over.
            open = c;
            // Kept so that the error points to the opening quote; the end of the file would tell
            // little.
            openLine = line;
            openCol = col;
        }
        prev = c;
    }
    if (open) {
        Mark m;
        m.file = file;
        m.line = openLine;
        m.column = openCol;
        throw DataError(m, "unterminated quoted text");
    }
}

}  // namespace

void Value::WrongKind(const char* wanted) const {
    throw DataError(*this, std::string("expected ") + wanted + ", found " + kindName());
}

// The name only labels error positions; nothing is opened. Text without content yields a null
// value, because no event sets the builder's result.
Value ParseYamlText(const std::string& text, const std::string& name) {
    auto file = std::make_shared<const std::string>(name);
    // Both scans run before the parser, which would accept such input silently.
    CheckQuotesClosed(text, file);
    CheckOneDocument(text, file);
    std::istringstream in(text);
    ValueBuilder builder(file);
    try {
        YAML::Parser parser(in);
        parser.HandleNextDocument(builder);

    } catch (const YAML::Exception& e) {
        // Converts the library's exceptions, so callers handle syntax errors and the builder's own
        // errors as one type.
        throw DataError(MarkOf(e.mark, file), e.msg);
    }
    return builder.TakeResult();
}

Value ParseYamlFile(const std::string& path) {
    Mark m;
    m.file = std::make_shared<const std::string>(path);
    // Only a regular file of a sane size: a folder, a pipe or a device would hang or never end.
    std::error_code ec;
    // Follows links, so a link to a regular file is accepted.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) throw DataError(m, "no such file");
    if (!std::filesystem::is_regular_file(status)) throw DataError(m, "not a regular file");
    const auto bytes = std::filesystem::file_size(path, ec);
    // When the size cannot be read the limit is passed over and the open below decides.
    if (!ec && bytes > limits::YAML_FILE_BYTES)
        throw DataError(m, "the file holds " + std::to_string(bytes) + " bytes, more than the " +
                               std::to_string(limits::YAML_FILE_BYTES) + " a YAML file may");
    // Binary mode keeps the bytes as they are, with no line-end conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(m, "cannot open file");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ParseYamlText(ss.str(), path);
}

}  // namespace engine
