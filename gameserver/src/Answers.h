#pragma once

#include <string>

#include "protocol/BasicResponse.h"

namespace gameserver {

/// The outcome of one protocol request: a JSON answer, or a protocol error code.
struct Answer {
    /// 0 on success, else a protocol error code (protocol::MessageErrorCode).
    int Code = 0;
    /// For an error: the member or field it concerns, when that helps the caller.
    std::string Target;
    /// On success: the answer's JSON text.
    std::string Body;
    /// The employee number the request was about, for the log.
    std::string Wemp;
};

/// An answer that reports the error code.
Answer Refusal(int code, std::string target = {});

/// The JSON of an error answer: the Error record ("Code" in decimal, "Id" the code's name,
/// "Target", "details" empty) and a "Message" in English. Every refusal with the same code and
/// target has the same text, whatever the request held.
std::string ErrorBody(int code, const std::string& target);

/// The JSON of a successful answer record, or the internal error answer when it cannot be
/// written.
template <class Response>
Answer Success(const Response& response, std::string wemp) {
    auto body = protocol::JsonUtility::Encode(response);
    if (!body) {
        return Refusal(protocol::MessageErrorCode::ERROR_INTERNAL_SERVER_ERROR);
    }
    return Answer{0, {}, std::move(body.Value()), std::move(wemp)};
}

}  // namespace gameserver
