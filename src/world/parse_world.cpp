/*
 * Turns a world text into the filled tables of a WorldData in two passes. The first splits the
 * whole text into items and stops at the first one that cannot be read; the second checks each
 * item's kind and range against its place in WorldLayout. Only then are the tables written, so an
 * error return comes before any change to the world.
 */
#include <vector>

#include "world/world.hpp"

namespace bluedot {
namespace {

std::string at_item(std::size_t item) { return "item " + std::to_string(item) + ": "; }

// Every item of the text, or what is wrong with the first one at fault.
std::optional<std::string> read_items(std::string_view source, std::vector<WorldItem>& items) {
    WorldItems reader(source);
    for (;;) {
        const WorldItem item = reader.next();
        // The items already accepted number items.size(), so the one just read is one further,
        // counted from 1.
        const std::string where = at_item(items.size() + 1);
        switch (item.kind) {
            case WorldItem::Kind::Text:
            case WorldItem::Kind::Number: items.push_back(item); break;
            case WorldItem::Kind::End: return std::nullopt;
            case WorldItem::Kind::Unclosed: return where + "a text has no closing quote";
            case WorldItem::Kind::TooLarge: return where + "number too large";
            case WorldItem::Kind::Unexpected: return where + "unexpected character '" + std::string(item.text) + "'";
            // The item was read whole; it is the one at fault.
            case WorldItem::Kind::NoSeparator: return where + "no separator after it";
        }
    }
}

}  // namespace

// Reading faults are reported ahead of misplaced items: with a number in item 1's place and an
// unclosed quote at item 500, the error names item 500.
std::optional<std::string> parse_world(std::string_view text, WorldData& world) {
    using namespace WorldLayout;
    std::vector<WorldItem> items;
    if (auto error = read_items(text, items)) return error;

    // Each item of the kind its place wants: the texts, then the starting
    // places (any 16-bit number) and the exits (a room, or 0 for none).
    const std::size_t wanted = kTexts + kNumbers;
    for (std::size_t at = 0; at < wanted; ++at) {
        const std::string where = at_item(at + 1);
        // This test has to come before items[at] is touched, since a short text leaves fewer items
        // than places.
        if (at >= items.size()) return where + "missing (the text ends early)";
        const bool text_due = at < static_cast<std::size_t>(kTexts);
        if (text_due && items[at].kind != WorldItem::Kind::Text) return where + "a text was expected";
        if (!text_due && items[at].kind != WorldItem::Kind::Number) return where + "a number was expected";
        // With 249 texts and 43 starting places, the exits begin at index 292, which messages call
        // item 293. From there on the limit is 50 instead of 32767.
        const int limit = at < static_cast<std::size_t>(exit_item(1, Row::North)) ? 32767 : Room::Last;
        if (!text_due && items[at].number > limit) return where + std::to_string(items[at].number) + " is out of range";
    }
    if (items.size() > wanted) return at_item(wanted + 1) + "more items than the world holds";

    // The items only view the source text, so the copy into a string lets the world outlive it.
    auto text_at = [&](int item) { return std::string(items[static_cast<std::size_t>(item)].text); };
    // The cast loses nothing, as the reader refuses numbers above 32767 and accepts no minus sign.
    auto number_at = [&](int item) { return static_cast<int16_t>(items[static_cast<std::size_t>(item)].number); };
    for (int row = 1; row <= Row::Last; ++row) {
        world.objects[row] = {text_at(object_item(row, Name)), text_at(object_item(row, Noun)),
                              text_at(object_item(row, Description))};
        world.initial_locations[row] = number_at(start_item(row));
    }
    for (int room = 1; room <= Room::Last; ++room) {
        world.rooms[room] = {text_at(room_item(room, Title)), text_at(room_item(room, RoomDescription))};
        for (int direction = Row::North; direction <= Row::Down; ++direction)
            world.exits[room][direction] = number_at(exit_item(room, direction));
    }
    for (int verb = 1; verb <= kVerbCount; ++verb) world.verbs[verb] = text_at(verb_item(verb));
    return std::nullopt;
}

}  // namespace bluedot
