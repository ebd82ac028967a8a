#include "world/world.hpp"

#include <vector>

namespace bluedot {
namespace {

struct Item {
    bool is_text = false;
    std::string text;
    long number = 0;
};

// Splits the text into its quoted texts and unsigned numbers, in order.
// Commas, blanks and line breaks outside quotes only separate items.
std::optional<std::string> tokenize(std::string_view source, std::vector<Item>& items) {
    std::size_t i = 0;
    auto where = [&] { return "item " + std::to_string(items.size() + 1) + ": "; };
    while (i < source.size()) {
        const char c = source[i];
        if (c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '"') {
            const auto end = source.find('"', i + 1);
            if (end == std::string_view::npos) return where() + "a text has no closing quote";
            items.push_back({true, std::string(source.substr(i + 1, end - i - 1)), 0});
            i = end + 1;
        } else if (c >= '0' && c <= '9') {
            long value = 0;
            while (i < source.size() && source[i] >= '0' && source[i] <= '9') {
                value = value * 10 + (source[i] - '0');
                if (value > 32767) return where() + "number too large";
                ++i;
            }
            items.push_back({false, std::string(), value});
        } else {
            return where() + "unexpected character '" + std::string(1, c) + "'";
        }
        if (i < source.size() && source[i] != ',' && source[i] != ' ' && source[i] != '\n' &&
            source[i] != '\r' && source[i] != '\t')
            return "item " + std::to_string(items.size()) + ": no separator after it";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> parse_world(std::string_view text, WorldData& world) {
    std::vector<Item> items;
    if (auto error = tokenize(text, items)) return error;

    std::size_t next = 0;
    auto take_text = [&](std::string& into) -> std::optional<std::string> {
        if (next >= items.size()) return "item " + std::to_string(next + 1) + ": missing (the text ends early)";
        if (!items[next].is_text) return "item " + std::to_string(next + 1) + ": a text was expected";
        into = items[next++].text;
        return std::nullopt;
    };
    auto take_number = [&](int16_t& into, long limit) -> std::optional<std::string> {
        if (next >= items.size()) return "item " + std::to_string(next + 1) + ": missing (the text ends early)";
        if (items[next].is_text) return "item " + std::to_string(next + 1) + ": a number was expected";
        if (items[next].number > limit)
            return "item " + std::to_string(next + 1) + ": " + std::to_string(items[next].number) +
                   " is out of range";
        into = static_cast<int16_t>(items[next++].number);
        return std::nullopt;
    };

    for (int row = 1; row <= Row::Last; ++row) {
        ObjectRecord& object = world.objects[row];
        for (std::string* field : {&object.name, &object.noun, &object.description})
            if (auto error = take_text(*field)) return error;
    }
    for (int room = 1; room <= Room::Last; ++room) {
        for (std::string* field : {&world.rooms[room].title, &world.rooms[room].description})
            if (auto error = take_text(*field)) return error;
    }
    for (int verb = 1; verb <= kVerbCount; ++verb)
        if (auto error = take_text(world.verbs[verb])) return error;
    for (int row = 1; row <= Row::Last; ++row)
        if (auto error = take_number(world.initial_locations[row], 32767)) return error;
    for (int room = 1; room <= Room::Last; ++room)
        for (int direction = Row::North; direction <= Row::Down; ++direction)
            if (auto error = take_number(world.exits[room][direction], Room::Last)) return error;
    if (next != items.size())
        return "item " + std::to_string(next + 1) + ": more items than the world holds";
    return std::nullopt;
}

}  // namespace bluedot
