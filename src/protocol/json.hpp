#pragma once
// The little JSON the line protocol needs: a strict reader of one value (a
// request line) and the writing of strings with every character escaped
// that could break a line or a reader (the quote, the backslash, control
// characters), invalid UTF-8 written as U+FFFD.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bluedot::json {

struct Member;

struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;                                    // a string
    std::vector<Value> items;                            // an array
    std::vector<Member> members;                         // an object, in order

    // The member of that name, or nullptr.
    const Value* member(std::string_view name) const;
};

struct Member {
    std::string first;  // the name
    Value second;
};

// The whole text as one JSON value with nothing but blanks around it, in
// valid UTF-8, nested at most `deepest` levels; else why not.
struct Parsed {
    std::optional<Value> value;
    std::string error;
};
Parsed parse(std::string_view text, int deepest = 32);

// The text as a JSON string, quotes included.
std::string quote(std::string_view text);
void append_quoted(std::string& out, std::string_view text);

// A whole number as JSON writes it.
std::string number(long long value);

}  // namespace bluedot::json
