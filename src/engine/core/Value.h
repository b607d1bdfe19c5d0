#pragma once
// A parsed data value with the place it came from: what scene files, playtest scripts and
// project settings are read into before they reach components.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct Mark {
    std::shared_ptr<const std::string> file;
    int line = 0;                  // 1-based; 0 when unknown
    int column = 0;                // 1-based
    std::string ToString() const;  // "file:line:column"
};

class Value {
public:
    enum class Kind : uint8_t { Null, Bool, Int, Float, String, List, Map };
    using Entry = std::pair<std::string, Value>;

    Value() = default;
    static Value Bool(bool b, Mark m = {});
    static Value Int(int64_t i, Mark m = {});
    static Value Float(double f, Mark m = {});
    static Value String(std::string s, Mark m = {});
    static Value List(Mark m = {});
    static Value Map(Mark m = {});

    Kind kind() const { return _kind; }
    const char* kindName() const;
    bool isNull() const { return _kind == Kind::Null; }
    bool isBool() const { return _kind == Kind::Bool; }
    bool isNumber() const { return _kind == Kind::Int || _kind == Kind::Float; }
    bool isInt() const { return _kind == Kind::Int; }
    bool isString() const { return _kind == Kind::String; }
    bool isList() const { return _kind == Kind::List; }
    bool isMap() const { return _kind == Kind::Map; }

    // Each reads its own kind only and throws DataError at the value's place for any other, so
    // a script or file that puts text where a flag goes says so instead of reading as false.
    bool asBool() const {
        if (_kind != Kind::Bool) WrongKind("a boolean");
        return _b;
    }
    int64_t asInt() const {
        if (_kind != Kind::Int) WrongKind("an integer");
        return _i;
    }
    double asNumber() const {
        if (_kind == Kind::Int) return static_cast<double>(_i);
        if (_kind != Kind::Float) WrongKind("a number");
        return _f;
    }
    const std::string& asString() const {
        if (_kind != Kind::String) WrongKind("a text");
        return _s;
    }
    const std::vector<Value>& list() const { return _list; }
    std::vector<Value>& list() { return _list; }
    const std::vector<Entry>& entries() const { return _map; }
    size_t size() const { return _kind == Kind::List ? _list.size() : _map.size(); }
    const Value& operator[](size_t i) const { return _list[i]; }

    const Value* Get(std::string_view key) const;  // map entry or null
    bool Has(std::string_view key) const { return Get(key) != nullptr; }
    void Set(std::string key, Value v);  // replaces or appends
    void Push(Value v) { _list.push_back(std::move(v)); }

    const Mark& mark() const { return _mark; }
    void SetMark(Mark m) { _mark = std::move(m); }
    std::string where() const { return _mark.ToString(); }

    std::string ToString() const;  // compact, YAML-like flow form
    // Deep equality; numbers compare within `tolerance`.
    bool Equals(const Value& other, double tolerance = 1e-5) const;

private:
    [[noreturn]] void WrongKind(const char* wanted) const;
    Kind _kind = Kind::Null;
    bool _b = false;
    int64_t _i = 0;
    double _f = 0;
    std::string _s;
    std::vector<Value> _list;
    std::vector<Entry> _map;
    Mark _mark;
};

// Thrown for bad data; the message starts with "file:line:column: ".
class DataError : public std::runtime_error {
public:
    DataError(const Mark& mark, const std::string& message);
    DataError(const Value& at, const std::string& message) : DataError(at.mark(), message) {}
    // A message that already starts with its place.
    static DataError Placed(const std::string& message) { return DataError(message); }

private:
    explicit DataError(const std::string& placed) : std::runtime_error(placed) {}
};

// Reads a YAML file or text into a Value. Rejects duplicate keys and syntax errors with
// file:line:column.
Value ParseYamlFile(const std::string& path);
Value ParseYamlText(const std::string& text, const std::string& name);

}  // namespace engine
