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

/// Deeper than any record nests. The CBOR reader recurses once per level, so a damaged file
/// nested a million levels deep would overflow the stack.
constexpr std::size_t kMaxDepth = 64;

/// Reads a CBOR payload without building it, stopping where it nests deeper than kMaxDepth.
class DepthCheck : public nlohmann::json_sax<codec::Json> {
public:
    bool TooDeep() const { return tooDeep_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool Enter() {
        tooDeep_ = ++depth_ > kMaxDepth;
        return !tooDeep_;
    }
    bool Leave() {
        --depth_;
        return true;
    }

    std::size_t depth_ = 0;
    bool tooDeep_ = false;
};

template <class T>
engine::Status FromBinary(std::string_view bytes, const container::Kind& kind, T& out) {
    auto payload = container::Unwrap(kind, bytes);
    if (!payload) {
        return payload.ToStatus();
    }
    DepthCheck depth;
    codec::Json::sax_parse(payload.Value(), &depth, codec::Json::input_format_t::cbor);
    if (depth.TooDeep()) {
        return engine::Status::Error("the payload nests deeper than a save record");
    }
    codec::Json json;
    try {
        json = codec::Json::from_cbor(payload.Value(), true, false);
    } catch (const codec::Json::exception&) {
        // Even without exceptions the reader throws for an array or map longer than the
        // memory it could take.
        json = codec::Json(codec::Json::value_t::discarded);
    }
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
