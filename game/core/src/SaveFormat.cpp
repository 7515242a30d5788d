#include "game/core/SaveFormat.h"

#include <cstdint>
#include <string>
#include <vector>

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

// As deep as the JSON reader lets text nest; a save record nests a few levels.
constexpr std::size_t kMaxDepth = 64;

// Whether the CBOR items nest no deeper than kMaxDepth. The JSON library's CBOR reader calls
// itself for each level, so a payload of nested arrays would exhaust the stack before it could
// refuse; this walks the item headers in a loop first. Malformed items pass: the reader itself
// refuses them.
bool NestsWithinLimit(const std::vector<std::uint8_t>& bytes) {
    constexpr std::uint64_t kIndefinite = ~std::uint64_t{0};
    // Items still to come in each open container; kIndefinite for one that ends at a break.
    std::vector<std::uint64_t> open;
    const auto completed = [&open] {
        while (!open.empty() && open.back() != kIndefinite) {
            if (--open.back() > 0) {
                return;
            }
            open.pop_back();
        }
    };
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::uint8_t initial = bytes[at++];
        const unsigned major = initial >> 5;
        const unsigned info = initial & 0x1f;
        if (initial == 0xff) {
            if (open.empty() || open.back() != kIndefinite) {
                return true;
            }
            open.pop_back();
            completed();
            continue;
        }
        std::uint64_t argument = info;
        if (info == 31) {
            argument = kIndefinite;
        } else if (info >= 24) {
            if (info > 27) {
                return true;
            }
            const std::size_t length = std::size_t{1} << (info - 24);
            if (bytes.size() - at < length) {
                return true;
            }
            argument = 0;
            for (std::size_t i = 0; i < length; ++i) {
                argument = (argument << 8) | bytes[at++];
            }
        }
        if (major == 2 || major == 3) {
            if (argument == kIndefinite) {
                open.push_back(kIndefinite);
            } else if (bytes.size() - at < argument) {
                return true;
            } else {
                at += static_cast<std::size_t>(argument);
                completed();
            }
        } else if (major == 4 || major == 5) {
            if (argument != kIndefinite && argument > (kIndefinite >> 2)) {
                return true;
            }
            const std::uint64_t items =
                argument == kIndefinite ? kIndefinite : argument * (major == 5 ? 2 : 1);
            if (items == 0) {
                completed();
            } else {
                open.push_back(items);
            }
        } else if (major == 6) {
            // A tag and the one item it applies to.
            open.push_back(1);
        } else {
            completed();
        }
        if (open.size() > kMaxDepth) {
            return false;
        }
    }
    return true;
}

template <class T>
engine::Status FromBinary(std::string_view bytes, const container::Kind& kind, T& out) {
    auto payload = container::Unwrap(kind, bytes);
    if (!payload) {
        return payload.ToStatus();
    }
    if (!NestsWithinLimit(payload.Value())) {
        return engine::Status::Error("the payload nests deeper than " + std::to_string(kMaxDepth) +
                                     " levels");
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
