#include "game/core/SaveFormat.h"

#include "RecordCodec.h"
#include "SaveContainer.h"

namespace game {

namespace {

/// The binary save file: the record in positional layout.
constexpr container::Kind kSaveFile{"DMSV", 1};
/// The binary account file.
constexpr container::Kind kAccountFile{"DMAC", 1};

template <class T>
std::string ToBinary(const T& record, const container::Kind& kind) {
    return container::Wrap(kind,
                           codec::Json::to_cbor(codec::Encode(record, codec::Layout::Positional)));
}

template <class T>
engine::Status FromBinary(std::string_view bytes, const container::Kind& kind, T& out) {
    auto payload = container::Unwrap(kind, bytes);
    if (!payload) {
        return payload.ToStatus();
    }
    codec::Json json = codec::Json::from_cbor(payload.Value(), true, false);
    if (json.is_discarded()) {
        return engine::Status::Error("the payload is not valid CBOR");
    }
    return codec::Decode(json, out, codec::Layout::Positional);
}

}  // namespace

std::string ToJsonText(const ExportedGameData& record) {
    return codec::Encode(record, codec::Layout::Keyed).dump();
}

engine::Status FromJsonText(std::string_view text, ExportedGameData& record) {
    codec::Json json = codec::Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        return engine::Status::Error("not valid JSON");
    }
    return codec::Decode(json, record, codec::Layout::Keyed);
}

std::string ToBinarySave(const ExportedGameData& record) {
    return ToBinary(record, kSaveFile);
}

engine::Status FromBinarySave(std::string_view bytes, ExportedGameData& record) {
    return FromBinary(bytes, kSaveFile, record);
}

std::string ToBinaryAccount(const AccountData& account) {
    return ToBinary(account, kAccountFile);
}

engine::Status FromBinaryAccount(std::string_view bytes, AccountData& account) {
    return FromBinary(bytes, kAccountFile, account);
}

}  // namespace game
