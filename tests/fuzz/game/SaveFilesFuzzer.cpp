// The files of the save folder as the game reads them back: nothing may crash, a failure says
// why, and whatever reads must write out and read back the same.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/SaveFormat.h"
#include "support/FuzzRequire.h"

namespace {

void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A binary file of this kind around `payload` with a correct header (magic, format version 1,
// length and CRC-32, little-endian), so that the CBOR behind the checksum is reached too.
std::string Container(std::string_view magic, std::string_view payload) {
    std::string file(magic);
    PutU32(file, 1);
    PutU32(file, static_cast<std::uint32_t>(payload.size()));
    PutU32(file, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(payload.data()),
                                                  static_cast<uInt>(payload.size()))));
    file.append(payload);
    return file;
}

void JsonSave(std::string_view text) {
    game::ExportedGameData record;
    const engine::Status read = game::FromJsonText(text, record);
    fuzz::Require(read.Ok() || !read.Message().empty(), "a failure says why");
    if (!read) {
        return;
    }
    const std::string written = game::ToJsonText(record);
    game::ExportedGameData again;
    fuzz::Require(game::FromJsonText(written, again).Ok(), "a written JSON save reads back");
    fuzz::Require(game::ToJsonText(again) == written, "a JSON save reads back the same");
}

void BinarySave(std::string_view bytes) {
    game::ExportedGameData record;
    const engine::Status read = game::FromBinarySave(bytes, record);
    fuzz::Require(read.Ok() || !read.Message().empty(), "a failure says why");
    if (!read) {
        return;
    }
    const std::string written = game::ToBinarySave(record);
    game::ExportedGameData again;
    fuzz::Require(game::FromBinarySave(written, again).Ok(), "a written binary save reads back");
    fuzz::Require(game::ToBinarySave(again) == written, "a binary save reads back the same");
}

void Account(std::string_view bytes) {
    game::AccountData account;
    const engine::Status read = game::FromBinaryAccount(bytes, account);
    fuzz::Require(read.Ok() || !read.Message().empty(), "a failure says why");
    if (!read) {
        return;
    }
    game::AccountData again;
    fuzz::Require(game::FromBinaryAccount(game::ToBinaryAccount(account), again).Ok(),
                  "a written account file reads back");
    fuzz::Require(again == account, "an account file reads back equal");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The input as each whole file.
    JsonSave(input);
    BinarySave(input);
    Account(input);
    // The input as the payload of each binary file.
    BinarySave(Container("DMSV", input));
    Account(Container("DMAC", input));
    return 0;
}
