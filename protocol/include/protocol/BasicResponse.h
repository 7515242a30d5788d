#pragma once

#include <optional>
#include <string>

#include "protocol/JsonUtility.h"

namespace protocol {

/// The server's error record. Screens show Id and Code.
struct Error {
    std::optional<std::string> Code;
    std::optional<std::string> Id;
    std::optional<std::string> Target;
    /// A JSON array of any values, or null.
    Json details;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        visit("Code", self.Code);
        visit("Id", self.Id);
        visit("Target", self.Target);
        visit("details", self.details);
    }

    bool operator==(const Error&) const = default;
};

/// The base of every answer. An answer has failed exactly when Error is present.
struct BasicResponse {
    std::optional<protocol::Error> Error;
    std::optional<std::string> Message = "ok";

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        visit("Error", self.Error);
        visit("Message", self.Message);
    }

    bool operator==(const BasicResponse&) const = default;
};

/// The library's generic answer. IsSuccess always follows ErrorCode (0 means success), so the
/// two can never disagree; a JSON "IsSuccess" member is written but never read back.
struct ServerResponseMessage {
    ServerResponseMessage() = default;
    explicit ServerResponseMessage(int errorCode) : ErrorCode(errorCode) {}
    /// isSuccess is overruled by errorCode, as with every assignment of ErrorCode.
    ServerResponseMessage(bool isSuccess, int errorCode) : ErrorCode(errorCode) {
        static_cast<void>(isSuccess);
    }

    int ErrorCode = 0;
    /// True exactly when ErrorCode is 0.
    bool IsSuccess() const { return ErrorCode == 0; }

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        if constexpr (std::is_const_v<Self>) {
            visit("IsSuccess", self.IsSuccess());
        }
        visit("ErrorCode", self.ErrorCode);
    }

    bool operator==(const ServerResponseMessage&) const = default;
};

/// The protocol's error codes.
struct MessageErrorCode {
    static constexpr int ERROR_CODE_INSUFFICIENT_PARAM = 1000;
    static constexpr int ERROR_CODE_OUTDATED_VERSION = 1001;
    static constexpr int ERROR_CODE_INVALID_CHECKSUM = 1002;
    static constexpr int ERROR_CODE_INVALID_REQUEST_ID = 1003;
    static constexpr int ERROR_CODE_DECYPTION_FAILED = 1004;
    static constexpr int ERROR_FAIL_TO_DECRYPT_MESSAGE = 1005;
    static constexpr int ERROR_CODE_FAILED_HOOK = 1006;
    static constexpr int ERROR_CODE_INVALID_API_KEY = 1007;
    static constexpr int ERROR_CODE_INVALID_GAME_ID = 1008;
    static constexpr int ERROR_CODE_FAILED_GET_DATA = 3000;
    static constexpr int ERROR_CODE_ALREADY_REGISTERED = 3001;
    static constexpr int ERROR_CODE_FAILED_LOGIN = 3002;
    static constexpr int ERROR_CODE_INVALID_EMAIL_FORMAT = 3003;
    static constexpr int ERROR_CODE_INSUFFICIENT_PASS_REQUIREMENT = 3004;
    /// Shares 3004 with the previous code; peers already rely on the value.
    static constexpr int ERROR_CODE_NOT_REGISTERED_DEVICE = 3004;
    static constexpr int ERROR_CODE_SESSION_ID_EXPIRED = 4000;
    static constexpr int ERROR_CODE_TOKEN_INVALID = 4001;
    static constexpr int ERROR_CODE_TOKEN_EXPIRED = 4002;
    static constexpr int ERROR_CODE_EXPIRED_VOUCHER = 6000;
    static constexpr int ERROR_CODE_INVALID_VOUCHER = 6001;
    static constexpr int ERROR_CODE_CLAIMED_VOUCHER = 6002;
    static constexpr int ERROR_CODE_BANNED_USER = 6003;
    static constexpr int ERROR_CODE_DUPLICATED_VOUCHER_CODE = 6004;
    static constexpr int ERROR_CODE_OUT_QUOTA_VOUCHER = 6005;
    static constexpr int ERROR_INTERNAL_SERVER_ERROR = 9999;
};

}  // namespace protocol
