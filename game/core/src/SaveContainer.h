#pragma once

// The binary save files: a 16-byte header (magic, format version, payload length, CRC-32 of
// the payload, each little-endian) in front of the CBOR payload, so that a truncated,
// corrupted or foreign file is told apart from a save.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace game::container {

/// What kind of file a container is and which layout of its record it carries.
struct Kind {
    /// Four bytes at the start of the file.
    std::string_view magic;
    /// The payload layout; a file of another version is not read.
    std::uint32_t version;
};

/// The file bytes for `payload`.
std::string Wrap(const Kind& kind, const std::vector<std::uint8_t>& payload);
/// The payload of a file, or what is wrong with it.
engine::Result<std::vector<std::uint8_t>> Unwrap(const Kind& kind, std::string_view bytes);

/// CRC-32 (the zlib polynomial).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);

}  // namespace game::container
