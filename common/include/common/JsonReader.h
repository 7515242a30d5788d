#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace dermaga::json {

/// What ReadJson reports each value to, in document order. Every call returns false to stop
/// reading; Problem() then says why. Strings and keys arrive decoded (escapes resolved, UTF-8);
/// their views live until the next call. Numbers arrive as their checked text, `integral` when
/// the text has neither fraction nor exponent, so each user picks its own number types.
template <class H>
concept JsonHandler = requires(H& handler, std::string_view text, bool flag) {
    { handler.Null() } -> std::same_as<bool>;
    { handler.Bool(flag) } -> std::same_as<bool>;
    { handler.Number(text, flag) } -> std::same_as<bool>;
    { handler.String(text) } -> std::same_as<bool>;
    { handler.Key(text) } -> std::same_as<bool>;
    { handler.BeginObject() } -> std::same_as<bool>;
    { handler.EndObject() } -> std::same_as<bool>;
    { handler.BeginArray() } -> std::same_as<bool>;
    { handler.EndArray() } -> std::same_as<bool>;
    { handler.Problem() } -> std::convertible_to<std::string_view>;
};

namespace detail {

// How the string scanner treats each byte: most bytes are copied as they are.
enum class ByteClass : std::uint8_t { Plain, Special, Multibyte };

constexpr std::array<ByteClass, 256> MakeByteClasses() {
    std::array<ByteClass, 256> classes{};
    for (int byte = 0; byte < 256; ++byte) {
        if (byte < 0x20 || byte == '"' || byte == '\\') {
            classes[byte] = ByteClass::Special;
        } else if (byte >= 0x80) {
            classes[byte] = ByteClass::Multibyte;
        }
    }
    return classes;
}

inline constexpr std::array<ByteClass, 256> kByteClasses = MakeByteClasses();

// The length of the well-formed UTF-8 sequence at the start of `text` (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when it is not one.
inline std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continuation(1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(1, low, high) && continuation(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

// Writes the code point's UTF-8 form to `out` and gives its length.
inline std::size_t EncodeUtf8(std::uint32_t codePoint, char* out) {
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}

template <JsonHandler H>
class Reader {
public:
    Reader(std::string_view text, H& handler, int maxDepth)
        : text_(text), handler_(handler), maxDepth_(maxDepth) {}

    bool Run() {
        SkipSpace();
        if (!Value(0)) {
            return false;
        }
        SkipSpace();
        return at_ == text_.size() || Fail("unexpected text after the JSON value");
    }

    std::string error;

private:
    bool Fail(std::string_view message) {
        error = std::string(message) + " at byte " + std::to_string(at_);
        return false;
    }

    // A handler's refusal, placed where the value it refused ends.
    bool Report(bool accepted) { return accepted || Fail(handler_.Problem()); }

    bool AtChar(char c) const { return at_ < text_.size() && text_[at_] == c; }

    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }

    bool Value(int depth) {
        if (at_ >= text_.size()) {
            return Fail("unexpected end of the JSON text");
        }
        switch (text_[at_]) {
            case '{':
                return Container(depth, true);
            case '[':
                return Container(depth, false);
            case '"': {
                std::string_view decoded;
                return String(decoded) && Report(handler_.String(decoded));
            }
            case 't':
                return Literal("true") && Report(handler_.Bool(true));
            case 'f':
                return Literal("false") && Report(handler_.Bool(false));
            case 'n':
                return Literal("null") && Report(handler_.Null());
            default:
                return Number();
        }
    }

    bool Container(int depth, bool object) {
        if (depth >= maxDepth_) {
            return Fail("the JSON text nests deeper than " + std::to_string(maxDepth_) + " levels");
        }
        ++at_;
        if (!Report(object ? handler_.BeginObject() : handler_.BeginArray())) {
            return false;
        }
        const char close = object ? '}' : ']';
        SkipSpace();
        if (!AtChar(close)) {
            while (true) {
                if ((object && !Member()) || !Value(depth + 1)) {
                    return false;
                }
                SkipSpace();
                if (!AtChar(',')) {
                    break;
                }
                ++at_;
                SkipSpace();
            }
            if (!AtChar(close)) {
                return Fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
            }
        }
        ++at_;
        return Report(object ? handler_.EndObject() : handler_.EndArray());
    }

    // A member's name and colon, leaving `at_` on its value.
    bool Member() {
        std::string_view name;
        if (!AtChar('"')) {
            return Fail("expected a member name");
        }
        if (!String(name) || !Report(handler_.Key(name))) {
            return false;
        }
        SkipSpace();
        if (!AtChar(':')) {
            return Fail("expected ':'");
        }
        ++at_;
        SkipSpace();
        return true;
    }

    // The string starting at the quote under `at_`: a view of the text itself when it holds no
    // escapes, else of the decoded copy. The position is kept in a local while the string is
    // read: stores through the copy's char pointer may alias any member, so a member position
    // would be reloaded after every byte written.
    bool String(std::string_view& decoded) {
        const std::size_t begin = ++at_;
        std::size_t at = begin;
        char* out = nullptr;
        if (!Plain<false>(at, out)) {
            return false;
        }
        if (at < text_.size() && text_[at] == '"') {
            decoded = text_.substr(begin, at - begin);
            at_ = at + 1;
            return true;
        }
        // Escapes only shorten, so the rest of the text bounds the copy. The buffer is reused
        // and never cleared: only what this string writes is read.
        if (scratchSize_ < text_.size() - begin) {
            scratchSize_ = text_.size() - begin;
            scratch_ = std::make_unique_for_overwrite<char[]>(scratchSize_);
        }
        char* const copy = scratch_.get();
        out = copy;
        std::memcpy(out, text_.data() + begin, at - begin);
        out += at - begin;
        while (true) {
            if (at >= text_.size()) {
                at_ = at;
                return Fail("unterminated string");
            }
            const char c = text_[at];
            if (c == '"') {
                at_ = at + 1;
                decoded = std::string_view(copy, static_cast<std::size_t>(out - copy));
                return true;
            }
            if (c != '\\') {
                at_ = at;
                return Fail("a control character in a string");
            }
            at_ = at + 1;
            if (!Escape(out)) {
                return false;
            }
            at = at_;
            if (!Plain<true>(at, out)) {
                at_ = at;
                return false;
            }
        }
    }

    // Moves `at` past bytes that stand for themselves, checking that those outside ASCII form
    // UTF-8; with kCopy, copies them to `out`, and decodes the escapes of a quote, a backslash
    // or a slash on the way. Eight bytes are looked at together: the lowest flagged byte of a
    // word is the first that needs a look, the flags above it may be false.
    template <bool kCopy>
    bool Plain(std::size_t& at, char*& out) {
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHigh = 0x8080808080808080;
        const auto anyZero = [](std::uint64_t word) { return (word - kOnes) & ~word & kHigh; };
        const char* const text = text_.data();
        const std::size_t size = text_.size();
        const auto take = [&](std::size_t count) {
            if constexpr (kCopy) {
                std::memcpy(out, text + at, count);
                out += count;
            }
            at += count;
        };
        while (true) {
            while (at + 8 <= size) {
                std::uint64_t word = 0;
                std::memcpy(&word, text + at, 8);
                const std::uint64_t special = ((word - kOnes * 0x20) & ~word & kHigh) |
                                              anyZero(word ^ (kOnes * '"')) |
                                              anyZero(word ^ (kOnes * '\\')) | (word & kHigh);
                const auto plain = static_cast<std::size_t>(std::countr_zero(special)) / 8;
                if constexpr (kCopy) {
                    // All eight fit: the copy is never longer than the text read so far, and
                    // eight more bytes of text follow.
                    std::memcpy(out, &word, 8);
                    out += plain;
                }
                at += plain;
                if (plain < 8) {
                    // With the copy, the escape a save text is full of (a backslash and a
                    // quote, backslash or slash) is decoded from the word already loaded: each
                    // trip back to the caller for it would cost a dependent load or two.
                    if constexpr (kCopy) {
                        if (plain < 7) {
                            const auto first = static_cast<char>(word >> (plain * 8));
                            const auto second = static_cast<char>(word >> (plain * 8 + 8));
                            if (first == '\\' &&
                                (second == '"' || second == '\\' || second == '/')) {
                                *out++ = second;
                                at += 2;
                                continue;
                            }
                        }
                    }
                    break;
                }
            }
            if (at >= size) {
                return true;
            }
            switch (kByteClasses[static_cast<unsigned char>(text[at])]) {
                case ByteClass::Plain:
                    take(1);
                    break;
                case ByteClass::Special:
                    return true;
                case ByteClass::Multibyte: {
                    const std::size_t length = Utf8SequenceLength(text_.substr(at));
                    if (length == 0) {
                        at_ = at;
                        return Fail("a string holds bytes that are not UTF-8");
                    }
                    take(length);
                    break;
                }
            }
        }
    }

    // The escape after a backslash, written to `out`.
    bool Escape(char*& out) {
        if (at_ >= text_.size()) {
            return Fail("unterminated string");
        }
        const char kind = text_[at_++];
        switch (kind) {
            case '"':
            case '\\':
            case '/':
                *out++ = kind;
                return true;
            case 'b':
                *out++ = '\b';
                return true;
            case 'f':
                *out++ = '\f';
                return true;
            case 'n':
                *out++ = '\n';
                return true;
            case 'r':
                *out++ = '\r';
                return true;
            case 't':
                *out++ = '\t';
                return true;
            case 'u':
                return UnicodeEscape(out);
            default:
                return Fail("a bad escape in a string");
        }
    }

    bool UnicodeEscape(char*& out) {
        std::uint32_t codePoint = 0;
        if (!Hex4(codePoint)) {
            return false;
        }
        if (codePoint >= 0xDC00 && codePoint < 0xE000) {
            return Fail("an unpaired surrogate in a string");
        }
        if (codePoint >= 0xD800 && codePoint < 0xDC00) {
            std::uint32_t low = 0;
            if (!AtChar('\\') || at_ + 1 >= text_.size() || text_[at_ + 1] != 'u') {
                return Fail("an unpaired surrogate in a string");
            }
            at_ += 2;
            if (!Hex4(low)) {
                return false;
            }
            if (low < 0xDC00 || low >= 0xE000) {
                return Fail("an unpaired surrogate in a string");
            }
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        }
        out += EncodeUtf8(codePoint, out);
        return true;
    }

    bool Hex4(std::uint32_t& out) {
        if (at_ + 4 > text_.size()) {
            return Fail("a bad \\u escape");
        }
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            unsigned digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<unsigned>(c - 'A' + 10);
            } else {
                return Fail("a bad \\u escape");
            }
            out = out * 16 + digit;
        }
        return true;
    }

    bool Digits() {
        const std::size_t from = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            ++at_;
        }
        return at_ > from;
    }

    bool Number() {
        const std::size_t begin = at_;
        bool integral = true;
        if (AtChar('-')) {
            ++at_;
        }
        if (AtChar('0')) {
            ++at_;
        } else if (!Digits()) {
            return Fail(at_ == begin ? "unexpected character" : "a bad number");
        }
        if (AtChar('.')) {
            ++at_;
            integral = false;
            if (!Digits()) {
                return Fail("a bad number");
            }
        }
        if (AtChar('e') || AtChar('E')) {
            ++at_;
            integral = false;
            if (AtChar('+') || AtChar('-')) {
                ++at_;
            }
            if (!Digits()) {
                return Fail("a bad number");
            }
        }
        return Report(handler_.Number(text_.substr(begin, at_ - begin), integral));
    }

    bool Literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) {
            return Fail("unexpected character");
        }
        at_ += word.size();
        return true;
    }

    std::string_view text_;
    H& handler_;
    int maxDepth_;
    std::size_t at_ = 0;
    std::unique_ptr<char[]> scratch_;
    std::size_t scratchSize_ = 0;
};

}  // namespace detail

/// Reads one JSON value (RFC 8259, strictly: no comments, no trailing commas, UTF-8 only,
/// surrogates paired) and reports it to the handler. False on the first fault, with `error`
/// saying what and at which byte; containers may nest `maxDepth` levels.
template <JsonHandler H>
bool ReadJson(std::string_view text, H& handler, int maxDepth, std::string& error) {
    detail::Reader<H> reader(text, handler, maxDepth);
    if (!reader.Run()) {
        error = std::move(reader.error);
        return false;
    }
    return true;
}

}  // namespace dermaga::json
