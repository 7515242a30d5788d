/*
 * Builds and checks the framed form of a binary save. Wrap writes the header fields in a fixed
 * order, and Unwrap reads them back at the matching offsets, returning the payload only if every
 * check passes. A change to the header must therefore be made in both, along with kHeaderSize.
 */
#include "SaveContainer.h"

#include <array>

namespace game::container {

namespace {

// Four fields of four bytes: magic at 0, version at 4, payload length at 8, checksum at 12.
constexpr std::size_t kHeaderSize = 16;

// Each entry is the CRC remainder of one byte value, worked out bit by bit with the reflected
// polynomial, so that Crc32 can take a whole byte per step.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

// Lowest byte first, whatever the machine's byte order: 0x01020304 becomes 04 03 02 01.
void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // The inner cast to uint8_t matters where char is signed: byte 0x80 would otherwise widen
        // to 0xFFFFFF80 and spoil the higher bytes.
        value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    }
    return value;
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and reused afterwards.
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::string Wrap(const Kind& kind, const std::vector<std::uint8_t>& payload) {
    std::string out;
    out.reserve(kHeaderSize + payload.size());
    out.append(kind.magic.substr(0, 4));
    PutU32(out, kind.version);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    PutU32(out, Crc32(payload.data(), payload.size()));
    out.append(payload.begin(), payload.end());
    return out;
}

engine::Result<std::vector<std::uint8_t>> Unwrap(const Kind& kind, std::string_view bytes) {
    using R = engine::Result<std::vector<std::uint8_t>>;
    // Must come first, since GetU32 does no bounds check of its own.
    if (bytes.size() < kHeaderSize) {
        return R::Error("truncated: " + std::to_string(bytes.size()) +
                        " bytes, shorter than the header");
    }
    if (bytes.substr(0, 4) != kind.magic) {
        return R::Error("wrong magic: another kind of file");
    }
    std::uint32_t version = GetU32(bytes, 4);
    if (version != kind.version) {
        return R::Error("unknown format version " + std::to_string(version));
    }
    std::uint32_t length = GetU32(bytes, 8);
    std::size_t present = bytes.size() - kHeaderSize;
    // The length must match exactly: a 20-byte file holds 4 payload bytes, so a header saying 6
    // means truncated and one saying 3 means trailing bytes.
    if (present != length) {
        return R::Error((present < length ? "truncated: " : "trailing bytes: ") +
                        std::to_string(present) + " payload bytes, the header says " +
                        std::to_string(length));
    }
    const auto* payload = reinterpret_cast<const std::uint8_t*>(bytes.data() + kHeaderSize);
    if (Crc32(payload, length) != GetU32(bytes, 12)) {
        return R::Error("checksum mismatch");
    }
    return std::vector<std::uint8_t>(payload, payload + length);
}

}  // namespace game::container
