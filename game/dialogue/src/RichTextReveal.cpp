// The typewriter's markup state machine.
#include "game/dialogue/RichTextReveal.h"

namespace game {

void RichTextReveal::Reset() {
    *this = RichTextReveal{};
}

// Lets half-revealed text stay well formed: after "<b>He" this gives "</b>", and with no tag open
// it gives nothing.
std::string_view RichTextReveal::ClosingMarkup() const {
    return isSimulatingTag ? std::string_view(RTTagEnd) : std::string_view{};
}

// A tag with an attribute is closed by its name alone: "<color=#f00>" by "</color>",
// "<size=40>" by "</size>".
void RichTextReveal::BalanceAttributeTag() {
    std::size_t nameEnd = RTTagStart.find_first_of("= ");
    RTTagEnd =
        "</" + RTTagStart.substr(1, nameEnd == std::string::npos ? nameEnd : nameEnd - 1) + ">";
}

// Takes one character and returns true when the buffer is ready to show, false while a tag is
// being recorded. "<b>" gives false, false, true, and enters the buffer whole at ">". Tags do not
// nest: a "<" met while one is open starts its closing tag, which is written from RTTagEnd.
bool RichTextReveal::Step(std::string_view c, std::string& buffer) {
    if (c == "<") {
        if (isSimulatingTag) {
            isEndingTag = true;
        } else {
            RTTagStart = "<";
            RTTagEnd = "</";
        }
        isRecordingTag = true;
    } else if (c == ">") {
        if (isRecordingTag) {
            if (isSimulatingTag) {
                isSimulatingTag = false;
            } else {
                RTTagStart += '>';
                RTTagEnd += '>';
                if (isColorTag) {
                    BalanceAttributeTag();
                }
            }
        }
        isRecordingTag = false;
        if (isEndingTag) {
            isEndingTag = false;
            buffer += RTTagEnd;
        } else {
            isSimulatingTag = true;
            isColorTag = false;
            buffer += RTTagStart;
        }
    } else {
        if (c == "=") {
            isColorTag = true;
        }
        if (!isRecordingTag) {
            buffer += c;
        }
    }
    if (!isRecordingTag) {
        return true;
    }
    if (!isEndingTag && c != "<") {
        RTTagStart += c;
        RTTagEnd += c;
        if (isColorTag) {
            BalanceAttributeTag();
        }
    }
    return false;
}

// Reads the length from the lead byte: 0xE2 gives 3. Continuation bytes and values from 0xF8 up
// give 1, so a caller stepping by the result always moves forward.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead < 0xF0 ? 3 : 1;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

}  // namespace game
