#pragma once
// Input that comes as lines, from a pipe, a file, or the terminal's own line
// editing: the bytes as they are read, cut into lines (a CR before the line
// feed dropped, a line kept to a length the prompt can take), the last line
// taken even without its line end once the input has ended.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace bluedot {

class PipedLines {
public:
    explicit PipedLines(std::size_t line_bytes) : line_bytes_(line_bytes) {}

    // Bytes as read; every line they end joins the queue.
    void take(std::string_view bytes);
    // No input will come again: a last line without its line end joins too.
    void end();
    bool ended() const { return ended_; }

    // The next line's characters as typed (control characters, escape
    // sequences and broken UTF-8 left out), if one is there.
    std::optional<std::string> next();
    bool empty() const { return lines_.empty(); }
    std::size_t size() const { return lines_.size(); }
    // Lines ended so far, to tell a line that is new from one read before.
    std::uint64_t arrived() const { return arrived_; }

private:
    std::size_t line_bytes_;
    std::deque<std::string> lines_;
    std::string partial_;
    std::uint64_t arrived_ = 0;
    bool ended_ = false;
};

}  // namespace bluedot
