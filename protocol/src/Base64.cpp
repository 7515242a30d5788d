#include "protocol/Base64.h"

#include <openssl/evp.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define DERMAGA_BASE64_SSSE3 1
#endif

namespace protocol {
namespace {

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "the decoding tables assume a little- or big-endian machine");

// Byte `index` of a group's output word, so that storing the word in the machine's own
// order writes the output bytes in text order.
constexpr std::uint32_t AtByte(std::uint32_t value, int index) {
    const int shift = std::endian::native == std::endian::little ? 8 * index : 8 * (3 - index);
    return value << shift;
}

// The fourth byte of a word, which no output byte uses: it survives the OR of a group's four
// entries, so one test per group finds any character outside the alphabet.
constexpr std::uint32_t kNotBase64 = AtByte(0xFF, 3);

using Table = std::array<std::uint32_t, 256>;

// For each position in a group of four characters, each character's six bits already placed
// in the group's three output bytes.
constexpr std::array<Table, 4> MakeTables() {
    std::array<Table, 4> tables{};
    for (Table& table : tables) {
        table.fill(kNotBase64);
    }
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t sextet = 0; sextet < alphabet.size(); ++sextet) {
        for (int position = 0; position < 4; ++position) {
            const std::uint32_t bits = static_cast<std::uint32_t>(sextet) << (18 - 6 * position);
            tables[position][static_cast<unsigned char>(alphabet[sextet])] =
                AtByte(bits >> 16, 0) | AtByte((bits >> 8) & 0xFF, 1) | AtByte(bits & 0xFF, 2);
        }
    }
    return tables;
}

constexpr std::array<Table, 4> kTables = MakeTables();

// The three output bytes of four characters, with kNotBase64 set if any is outside the alphabet.
std::uint32_t DecodeGroup(const unsigned char* in) {
    return kTables[0][in[0]] | kTables[1][in[1]] | kTables[2][in[2]] | kTables[3][in[3]];
}

// Kept off the fast path: only called once a group is known to hold a bad character.
Result<std::string> FirstBadCharacter(std::string_view body, std::size_t from) {
    std::size_t at = from;
    while (at < body.size() &&
           (kTables[0][static_cast<unsigned char>(body[at])] & kNotBase64) == 0) {
        ++at;
    }
    return Result<std::string>::Error("not Base64: unexpected character at offset " +
                                      std::to_string(at));
}

#ifdef DERMAGA_BASE64_SSSE3
// Sixteen characters to twelve bytes at a time, while at least eight more characters follow
// (so the 16-byte store stays inside the output). Returns how many characters it decoded: it
// stops before a block with a character outside the alphabet and leaves that to the caller.
__attribute__((target("ssse3"))) std::size_t DecodeBlocksSsse3(const unsigned char* in,
                                                               std::size_t size,
                                                               unsigned char* out) {
    // A character is in the alphabet when the classes its low nibble rules out (lowRulesOut)
    // do not include the class of its high nibble (highClass): 0x01 for 0x2_, 0x02 for 0x3_,
    // 0x04 for 0x4_ and 0x6_, 0x08 for 0x5_ and 0x7_, 0x10 for every other high nibble.
    const __m128i lowRulesOut = _mm_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                              0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m128i highClass = _mm_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10,
                                            0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    // What to add to a valid character to get its six bits, by high nibble; '/' shares its
    // high nibble with '+' and is moved to entry 1.
    const __m128i offsets = _mm_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i slash = _mm_set1_epi8('/');
    // Bytes 2, 1, 0 of each 32-bit lane once the four sextets are merged into 24 bits.
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    std::size_t at = 0;
    for (; at + 24 <= size; at += 16, out += 12) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        const __m128i high = _mm_and_si128(_mm_srli_epi32(chars, 4), nibble);
        const __m128i low = _mm_and_si128(chars, nibble);
        const __m128i clash =
            _mm_and_si128(_mm_shuffle_epi8(lowRulesOut, low), _mm_shuffle_epi8(highClass, high));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(clash, _mm_setzero_si128())) != 0xFFFF) {
            break;
        }
        const __m128i shift =
            _mm_shuffle_epi8(offsets, _mm_add_epi8(high, _mm_cmpeq_epi8(chars, slash)));
        const __m128i sextets = _mm_add_epi8(chars, shift);
        // Pairs of sextets into 12 bits, pairs of those into 24.
        const __m128i pairs = _mm_maddubs_epi16(sextets, _mm_set1_epi32(0x01400140));
        const __m128i groups = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(groups, order));
    }
    return at;
}
#endif

Result<std::string> Decode(std::string_view text, [[maybe_unused]] bool useSsse3) {
    if (text.size() % 4 != 0) {
        return Result<std::string>::Error("not Base64: the length " + std::to_string(text.size()) +
                                          " is not a multiple of 4");
    }
    const std::size_t padding = text.ends_with("==") ? 2 : (text.ends_with('=') ? 1 : 0);
    const std::string_view body = text.substr(0, text.size() - padding);
    std::string bytes(body.size() * 3 / 4, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(body.data());
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    std::size_t at = 0;
#ifdef DERMAGA_BASE64_SSSE3
    if (useSsse3) {
        at = DecodeBlocksSsse3(in, body.size(), out);
        out += at / 4 * 3;
    }
#endif
    // Each group's word is stored whole, its unused fourth byte overwritten by the next group;
    // so the loop stops while a character still follows, and the last group goes on its own.
    for (; at + 4 < body.size(); at += 4, out += 3) {
        const std::uint32_t group = DecodeGroup(in + at);
        if ((group & kNotBase64) != 0) {
            return FirstBadCharacter(body, at);
        }
        std::memcpy(out, &group, 4);
    }
    const std::size_t rest = body.size() - at;
    if (rest == 0) {
        return bytes;
    }
    // Two, three or four characters; 'A' (six zero bits) stands in for the missing ones.
    std::array<unsigned char, 4> last = {'A', 'A', 'A', 'A'};
    std::memcpy(last.data(), in + at, rest);
    const std::uint32_t group = DecodeGroup(last.data());
    if ((group & kNotBase64) != 0) {
        return FirstBadCharacter(body, at);
    }
    std::array<unsigned char, 4> groupBytes{};
    std::memcpy(groupBytes.data(), &group, 4);
    std::memcpy(out, groupBytes.data(), rest * 3 / 4);
    return bytes;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes, std::size_t spare) {
    std::string text;
    text.reserve(4 * ((bytes.size() + 2) / 3) + 1 + spare);
    text.resize(4 * ((bytes.size() + 2) / 3) + 1);
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

Result<std::string> DecodeBase64(std::string_view text) {
#ifdef DERMAGA_BASE64_SSSE3
    static const bool hasSsse3 = __builtin_cpu_supports("ssse3");
    return Decode(text, hasSsse3);
#else
    return Decode(text, false);
#endif
}

Result<std::string> DecodeBase64Portable(std::string_view text) {
    return Decode(text, false);
}

}  // namespace protocol
