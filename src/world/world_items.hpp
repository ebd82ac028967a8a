#pragma once
// How a world text is read: its items one by one, and which item holds which
// fact. The same reading serves the loader at run time and the compiler,
// which reads the built-in text once to hold every name of the world to it.

#include <array>
#include <cstddef>
#include <string_view>

#include "world/world_text.hpp"

namespace bluedot {

// One item of a world text: a quoted text, a whole number, the end, or what
// stops the reading at this item.
struct WorldItem {
    enum class Kind { Text, Number, End, Unclosed, TooLarge, Unexpected, NoSeparator };
    Kind kind = Kind::End;
    // A text without its quotes; for Unexpected, the character at fault.
    std::string_view text;
    int number = 0;
};

// Reads a world text item by item. Commas, blanks and line breaks outside
// quotes only separate items; a number is at most 32767. After a fault it
// reads nothing more.
class WorldItems {
public:
    constexpr explicit WorldItems(std::string_view source) : source_(source) {}

    constexpr WorldItem next() {
        while (at_ < source_.size() && separator(source_[at_])) ++at_;
        if (at_ >= source_.size()) return {};
        WorldItem item = read_one();
        if (item.kind != WorldItem::Kind::Text && item.kind != WorldItem::Kind::Number) {
            at_ = source_.size();
            return item;
        }
        if (at_ < source_.size() && !separator(source_[at_])) {
            at_ = source_.size();
            return {WorldItem::Kind::NoSeparator, {}, 0};
        }
        return item;
    }

private:
    static constexpr bool separator(char c) { return c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    constexpr WorldItem read_one() {
        const char c = source_[at_];
        if (c == '"') {
            const std::size_t end = source_.find('"', at_ + 1);
            if (end == std::string_view::npos) return {WorldItem::Kind::Unclosed, {}, 0};
            const std::string_view text = source_.substr(at_ + 1, end - at_ - 1);
            at_ = end + 1;
            return {WorldItem::Kind::Text, text, 0};
        }
        if (c < '0' || c > '9') return {WorldItem::Kind::Unexpected, source_.substr(at_, 1), 0};
        int value = 0;
        for (; at_ < source_.size() && source_[at_] >= '0' && source_[at_] <= '9'; ++at_) {
            value = value * 10 + (source_[at_] - '0');
            if (value > 32767) return {WorldItem::Kind::TooLarge, {}, 0};
        }
        return {WorldItem::Kind::Number, {}, value};
    }

    std::string_view source_;
    std::size_t at_ = 0;
};

// The world's tables, in the order of the text: every object row's display
// name, noun and description, every room's title and description, the verbs;
// then where each object starts and each room's exits (North, South, East,
// West, Up, Down). Items count from 0 here; messages count them from 1.
namespace WorldLayout {
inline constexpr int kObjectRows = 43;
inline constexpr int kRooms = 50;
inline constexpr int kVerbs = 20;
inline constexpr int kDirections = 6;

enum ObjectField { Name, Noun, Description, kObjectFields };
enum RoomField { Title, RoomDescription, kRoomFields };

inline constexpr int kTexts = kObjectRows * kObjectFields + kRooms * kRoomFields + kVerbs;
inline constexpr int kNumbers = kObjectRows + kRooms * kDirections;

constexpr int object_item(int row, ObjectField field) { return (row - 1) * kObjectFields + field; }
constexpr int room_item(int room, RoomField field) {
    return kObjectRows * kObjectFields + (room - 1) * kRoomFields + field;
}
constexpr int verb_item(int verb) { return kObjectRows * kObjectFields + kRooms * kRoomFields + verb - 1; }
constexpr int start_item(int row) { return kTexts + row - 1; }
constexpr int exit_item(int room, int direction) {
    return kTexts + kObjectRows + (room - 1) * kDirections + direction - 1;
}
}  // namespace WorldLayout

// A world text read whole: its texts, then its numbers. Sound when it reads
// without a fault as exactly the world's texts followed by its numbers.
struct WorldIndex {
    std::array<std::string_view, WorldLayout::kTexts> texts{};
    std::array<int, WorldLayout::kNumbers> numbers{};
    bool sound = true;

    constexpr std::string_view object(int row, WorldLayout::ObjectField field) const {
        return texts[static_cast<std::size_t>(WorldLayout::object_item(row, field))];
    }
    constexpr std::string_view room(int room, WorldLayout::RoomField field) const {
        return texts[static_cast<std::size_t>(WorldLayout::room_item(room, field))];
    }
    constexpr std::string_view verb(int verb) const {
        return texts[static_cast<std::size_t>(WorldLayout::verb_item(verb))];
    }
    constexpr int start(int row) const {
        return numbers[static_cast<std::size_t>(WorldLayout::start_item(row) - WorldLayout::kTexts)];
    }
    constexpr int exit(int room, int direction) const {
        return numbers[static_cast<std::size_t>(WorldLayout::exit_item(room, direction) - WorldLayout::kTexts)];
    }
};

constexpr WorldIndex index_world(std::string_view source) {
    WorldIndex index;
    WorldItems items(source);
    std::size_t texts = 0;
    std::size_t numbers = 0;
    for (WorldItem item = items.next(); item.kind != WorldItem::Kind::End; item = items.next()) {
        const bool text_due = texts < index.texts.size();
        if (item.kind == WorldItem::Kind::Text && text_due) {
            index.texts[texts++] = item.text;
        } else if (item.kind == WorldItem::Kind::Number && !text_due && numbers < index.numbers.size()) {
            index.numbers[numbers++] = item.number;
        } else {
            index.sound = false;
            return index;
        }
    }
    index.sound = numbers == index.numbers.size();
    return index;
}

// The built-in text, read by the compiler in every file that names a part
// of the world.
inline constexpr WorldIndex kBuiltInWorld = index_world(world_text);
static_assert(kBuiltInWorld.sound, "the built-in world text is not 249 texts followed by 343 numbers");

}  // namespace bluedot
