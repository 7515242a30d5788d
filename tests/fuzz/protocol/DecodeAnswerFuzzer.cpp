// Answer bodies as a client meets them: nothing may crash, and whatever decodes must survive a
// write and a read unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "protocol/ServerResponses.h"

namespace protocol::fuzz {
namespace {

template <class T>
void DecodeAs(std::string_view body) {
    const Result<T> answer = JsonUtility::Decode<T>(body);
    Require(answer.Ok() || !answer.Message().empty(), "a failure says why");
    if (answer) {
        RequireRoundTrip(answer.Value());
    }
}

}  // namespace
}  // namespace protocol::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace protocol;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    protocol::fuzz::DecodeAs<BasicResponse>(body);
    protocol::fuzz::DecodeAs<LoginResponse>(body);
    protocol::fuzz::DecodeAs<DeviceValidationResponse>(body);
    protocol::fuzz::DecodeAs<SaveResponse>(body);
    protocol::fuzz::DecodeAs<ScoreResponse>(body);
    protocol::fuzz::DecodeAs<PlaySessionResponse>(body);
    protocol::fuzz::DecodeAs<ServerResponseMessage>(body);
    return 0;
}
