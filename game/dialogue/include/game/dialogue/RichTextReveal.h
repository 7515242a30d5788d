#pragma once

#include <string>
#include <string_view>

namespace game {

/// The typewriter's markup state: reveals a line one character at a time so that every
/// state shown has balanced rich-text markup. A tag's name and attributes are never shown;
/// the opening tag appears whole when its ">" is read, and while it is open each shown state
/// ends with the matching closing tag. One level of tags is tracked.
class RichTextReveal {
public:
    /// Opening markup of the tag being revealed, as read so far.
    std::string RTTagStart;
    /// The closing markup that balances RTTagStart.
    std::string RTTagEnd;
    /// Inside "<...>".
    bool isRecordingTag = false;
    /// A tag is open in the shown text.
    bool isSimulatingTag = false;
    /// Reading the closing tag of the open one.
    bool isEndingTag = false;
    /// The tag being read has an attribute ("=").
    bool isColorTag = false;

    /// Forgets the markup state, for a new line.
    void Reset();
    /// Reads the next character `c` (one UTF-8 sequence) into `buffer`, the text revealed so
    /// far. Returns true when the shown text changes; it is then `buffer` followed by
    /// ClosingMarkup().
    bool Step(std::string_view c, std::string& buffer);
    /// What closes the shown text: RTTagEnd while a tag is open, else nothing.
    std::string_view ClosingMarkup() const;

private:
    void BalanceAttributeTag();
};

/// The length in bytes of the UTF-8 sequence starting with byte `lead` (1 for a stray byte).
std::size_t Utf8SequenceLength(unsigned char lead);

}  // namespace game
