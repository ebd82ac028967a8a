/*
 * Reads one JSON value into a tree of Value objects and writes strings back as JSON. Reader goes
 * down the text by recursion with a single position, at_; each method leaves it just past what it
 * accepted, or returns false with the reason in error_. A failure passes straight up to read(),
 * which then hands back the error and no partial value. The UTF-8 check is shared: the reader
 * refuses invalid bytes, the writer replaces them.
 */
#include "protocol/json.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bluedot::json {
namespace {

// The length of the valid UTF-8 sequence at text[at], or 0 when there is
// none (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8_length(std::string_view text, std::size_t at) {
    // Made unsigned first, since a plain char may be negative above 0x7F and the range tests would
    // fail.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned int code = 0;
    // Leads C0 and C1 could only start overlong forms of ASCII, so starting at C2 settles the
    // two-byte case without a later check.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this test must come before the loop
    // reads the following bytes.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // The lead byte alone does not rule out overlong forms such as E0 80 80, or F4 90 80 80, which
    // lies past U+10FFFF, so the finished code is checked.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))) return 0;
    if (code >= 0xD800 && code <= 0xDFFF) return 0;
    return length;
}

// Expects a code point up to 0x10FFFF that is no surrogate; string() sees to that before calling.
// U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
void append_utf8(std::string& out, unsigned int code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class Reader {
public:
    Reader(std::string_view text, int deepest) : text_(text), deepest_(deepest) {}

    Parsed read() {
        Parsed parsed;
        Value value;
        blanks();
        if (!value_at(value, 0)) {
            parsed.error = error_;
            return parsed;
        }
        blanks();
        // A valid value followed by anything but blanks is refused, so "1 2" fails at byte 2.
        if (at_ != text_.size()) {
            parsed.error = "text after the value at byte " + std::to_string(at_);
            return parsed;
        }
        parsed.value = std::move(value);
        return parsed;
    }

private:
    bool fail(const std::string& why) {
        // The first reason stays, with the position where it was found. The false return lets
        // callers write "return fail(...)".
        if (error_.empty()) error_ = why + " at byte " + std::to_string(at_);
        return false;
    }
    bool more() const { return at_ < text_.size(); }
    // The '\0' past the end matches no JSON character, so callers can compare without a bounds
    // check; more() tells the real end where that matters.
    char peek() const { return more() ? text_[at_] : '\0'; }
    void blanks() {
        while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
    }
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) return fail("not a JSON value");
        at_ += w.size();
        return true;
    }

    bool value_at(Value& value, int depth) {
        // Bounds the recursion, and with it the stack a request can use. The outermost value has
        // depth 0 and plain values count too: with a limit of 1, "[[]]" passes and "[[1]]" fails.
        if (depth > deepest_) return fail("nested too deep");
        switch (peek()) {
        case '{': return object(value, depth);
        case '[': return array(value, depth);
        case '"':
            value.kind = Value::Kind::String;
            return string(value.text);
        case 't':
            value.kind = Value::Kind::Bool;
            value.boolean = true;
            return word("true");
        case 'f':
            value.kind = Value::Kind::Bool;
            return word("false");
        // A Value starts as Null, so only the word has to be checked.
        case 'n': return word("null");
        default:
            if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return number_at(value);
            return fail(more() ? "not a JSON value" : "the text ends before a value");
        }
    }

    bool object(Value& value, int depth) {
        value.kind = Value::Kind::Object;
        return elements('}', [&] {
            if (peek() != '"') return fail("expected a member's name");
            std::string name;
            if (!string(name)) return false;
            blanks();
            if (peek() != ':') return fail("expected ':'");
            ++at_;
            blanks();
            Value member;
            if (!value_at(member, depth + 1)) return false;
            // Members are added in the order read and repeated names are all kept; Value::member
            // then finds the first.
            value.members.push_back(Member{std::move(name), std::move(member)});
            return true;
        });
    }

    bool array(Value& value, int depth) {
        value.kind = Value::Kind::Array;
        return elements(']', [&] {
            Value item;
            if (!value_at(item, depth + 1)) return false;
            value.items.push_back(std::move(item));
            return true;
        });
    }

    // The elements of an object or an array, from its opening bracket to
    // `close`, each read by `element`, with commas between.
    template <class Element>
    bool elements(char close, Element&& element) {
        // Steps over the opening bracket, which the caller has seen but not consumed.
        ++at_;
        blanks();
        // The empty form is accepted only here. After a comma the loop calls element() again, so
        // "[1,]" fails because no value starts at the bracket.
        if (peek() == close) {
            ++at_;
            return true;
        }
        for (;;) {
            blanks();
            if (!element()) return false;
            blanks();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            if (peek() == close) {
                ++at_;
                return true;
            }
            return fail(close == '}' ? "expected ',' or '}'" : "expected ',' or ']'");
        }
    }

    bool number_at(Value& value) {
        const std::size_t start = at_;
        if (peek() == '-') ++at_;
        // A leading zero stands alone: "01" reads as 0 and the 1 is left over, which the caller
        // then refuses.
        if (peek() == '0') {
            ++at_;
        } else if (peek() >= '1' && peek() <= '9') {
            while (peek() >= '0' && peek() <= '9') ++at_;
        } else {
            return fail("not a number");
        }
        if (peek() == '.') {
            ++at_;
            if (!(peek() >= '0' && peek() <= '9')) return fail("not a number");
            while (peek() >= '0' && peek() <= '9') ++at_;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-') ++at_;
            if (!(peek() >= '0' && peek() <= '9')) return fail("not a number");
            while (peek() >= '0' && peek() <= '9') ++at_;
        }
        value.kind = Value::Kind::Number;
        // strtod needs a terminated string, which a view does not promise, hence the copy. It also
        // accepts forms JSON forbids, such as hexadecimal, so the grammar is checked before it is
        // called.
        const std::string digits(text_.substr(start, at_ - start));
        value.number = std::strtod(digits.c_str(), nullptr);
        return true;
    }

    // Reads exactly four digits of either case, the first being the highest: "00e9" gives 14 * 16
    // + 9 = 233. A missing digit at the end of the text fails like a wrong one.
    bool hex4(unsigned int& code) {
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = peek();
            unsigned int digit = 0;
            if (c >= '0' && c <= '9') digit = static_cast<unsigned int>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned int>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned int>(c - 'A' + 10);
            else return fail("bad \\u escape");
            code = code * 16 + digit;
            ++at_;
        }
        return true;
    }

    bool string(std::string& out) {
        ++at_;  // the opening quote
        for (;;) {
            if (!more()) return fail("the text ends inside a string");
            const unsigned char c = static_cast<unsigned char>(peek());
            if (c == '"') {
                ++at_;
                return true;
            }
            // Raw control characters, a line end among them, must come as escapes inside a string.
            if (c < 0x20) return fail("a control character inside a string");
            if (c == '\\') {
                ++at_;
                const char e = peek();
                ++at_;
                switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned int code = 0;
                    if (!hex4(code)) return false;
                    // A low surrogate means something only after a high one, and the pair is read
                    // together below, so one met here has no partner.
                    if (code >= 0xDC00 && code <= 0xDFFF) return fail("a lone low surrogate");
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        unsigned int low = 0;
                        if (text_.substr(at_, 2) != "\\u") return fail("a lone high surrogate");
                        at_ += 2;
                        if (!hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return fail("a lone high surrogate");
                        // Joins the pair's two halves of ten bits: D83D and DE00 give 0x10000 +
                        // (0x3D << 10) + 0x200 = 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    append_utf8(out, code);
                    break;
                }
                // Goes back to the character after the backslash so the error names its byte. When
                // the text ended there, this also brings at_ back to the end.
                default: --at_; return fail("an unknown escape");
                }
                continue;
            }
            const std::size_t length = utf8_length(text_, at_);
            if (length == 0) return fail("invalid UTF-8");
            // Copies the checked sequence whole, so a character is never split.
            out.append(text_.substr(at_, length));
            at_ += length;
        }
    }

    std::string_view text_;
    int deepest_;
    std::size_t at_ = 0;
    std::string error_;
};

}  // namespace

// Searches in order and returns the first match. A value that is no object has no members and
// gives nullptr. The pointer is good as long as the members are not changed.
const Value* Value::member(std::string_view name) const {
    for (const auto& [key, value] : members)
        if (key == name) return &value;
    return nullptr;
}

Parsed parse(std::string_view text, int deepest) { return Reader(text, deepest).read(); }

void append_quoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++at;
        } else if (c == '\n') {
            out += "\\n";
            ++at;
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++at;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++at;
        } else if (const std::size_t length = utf8_length(text, at)) {
            out.append(text.substr(at, length));
            at += length;
        } else {
            // U+FFFD for one bad byte, then on by one byte only, so valid text right after it is
            // kept.
            out += "\xEF\xBF\xBD";
            ++at;
        }
    }
    out += '"';
}

std::string quote(std::string_view text) {
    std::string out;
    append_quoted(out, text);
    return out;
}

std::string number(long long value) { return std::to_string(value); }

}  // namespace bluedot::json
