/*
 * Keeps refusals in two forms: Refusal puts a code and target into an Answer, and ErrorBody turns
 * such a pair into JSON. The wording comes from one constant table searched by code, so nothing of
 * the request reaches the text except the target.
 */
#include "Answers.h"

#include <string_view>

namespace gameserver {
namespace {

using protocol::MessageErrorCode;

// The views point at string literals, which live as long as the program, so the table can be
// constexpr and owns no text.
struct Description {
    int Code;
    std::string_view Id;
    std::string_view Message;
};

// The names and texts of the errors this server gives.
constexpr Description kDescriptions[] = {
    {MessageErrorCode::ERROR_CODE_INSUFFICIENT_PARAM, "INSUFFICIENT_PARAM",
     "The request lacks a member it needs."},
    {MessageErrorCode::ERROR_CODE_OUTDATED_VERSION, "OUTDATED_VERSION",
     "This version of the game is no longer supported."},
    {MessageErrorCode::ERROR_CODE_INVALID_CHECKSUM, "INVALID_CHECKSUM",
     "The request's checksum is wrong."},
    {MessageErrorCode::ERROR_CODE_INVALID_REQUEST_ID, "INVALID_REQUEST_ID",
     "The request id is malformed, outside the time window or used before."},
    {MessageErrorCode::ERROR_FAIL_TO_DECRYPT_MESSAGE, "FAIL_TO_DECRYPT_MESSAGE",
     "The request could not be read."},
    {MessageErrorCode::ERROR_CODE_FAILED_LOGIN, "FAILED_LOGIN",
     "Wrong employee number or password, or too many failed attempts."},
    {MessageErrorCode::ERROR_CODE_NOT_REGISTERED_DEVICE, "NOT_REGISTERED_DEVICE",
     "This device is not signed in to the account."},
    {MessageErrorCode::ERROR_INTERNAL_SERVER_ERROR, "INTERNAL_SERVER_ERROR",
     "The server could not complete the request."},
};

}  // namespace

Answer Refusal(int code, std::string target) {
    // Body and Wemp stay empty. A caller that knows the employee number sets Wemp afterwards, as
    // Login does for a failed login.
    return Answer{code, std::move(target), {}, {}};
}

std::string ErrorBody(int code, const std::string& target) {
    // Starts at the last row, so a code without a row of its own gets the internal error's Id and
    // Message, while Error.Code below still shows the code as given. The internal error must
    // therefore stay last in the table.
    const Description* found = &kDescriptions[std::size(kDescriptions) - 1];
    for (const Description& description : kDescriptions) {
        if (description.Code == code) {
            found = &description;
        }
    }
    protocol::BasicResponse response;
    protocol::Error& error = response.Error.emplace();
    error.Code = std::to_string(code);
    error.Id = std::string(found->Id);
    if (!target.empty()) {
        error.Target = target;
    }
    error.details = protocol::Json::array();
    response.Message = std::string(found->Message);
    auto body = protocol::JsonUtility::Encode(response);
    // Only ASCII goes in, so writing cannot fail; the fallback keeps the answer an error.
    return body ? body.Value() : R"({"Error":{"Code":"9999"},"Message":"error"})";
}

}  // namespace gameserver
