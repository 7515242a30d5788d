#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/DateTime.h"

namespace protocol {

/// A stored record: an id (-1 until stored) and its creation and update times.
struct BaseModel {
    /// Id -1 and both dates set to the local time now.
    BaseModel();

    std::int64_t Id = -1;
    DateTime CreateDate;
    DateTime UpdateDate;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        visit("Id", self.Id);
        visit("CreateDate", self.CreateDate);
        visit("UpdateDate", self.UpdateDate);
    }

    bool operator==(const BaseModel&) const = default;
};

/// A request seen from a device, for spotting a request id used twice.
struct DeviceRequestModel : BaseModel {
    std::optional<std::string> DeviceId;
    std::optional<std::string> RequestId;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        BaseModel::Members(self, visit);
        visit("DeviceId", self.DeviceId);
        visit("RequestId", self.RequestId);
    }

    bool operator==(const DeviceRequestModel&) const = default;
};

/// A user's session.
struct UserSessionModel : BaseModel {
    /// How CopyFrom combines two records.
    enum class MergeType : int {
        /// Take the other record's value, set or not.
        OVERRIDE_ALL = 0,
        /// Take the other record's value where it is set.
        OVERRIDE_IF_EXIST = 1,
        /// Take the other record's value only where this one is unset.
        MERGE = 2,
    };

    std::int64_t UserId = 0;
    std::optional<std::string> Email;
    std::optional<std::string> Password;
    std::optional<std::string> SessionId;
    std::optional<std::string> GameId;
    std::optional<std::string> DeviceId;
    std::optional<std::string> GoogleId;
    std::optional<std::string> FbId;
    DateTime ExpiredDt;

    /// CopyFrom(other, MergeType::OVERRIDE_IF_EXIST).
    void CopyFrom(const UserSessionModel& other);
    /// Copies UserId, Email, Password, SessionId, GameId, DeviceId, GoogleId and ExpiredDt by
    /// the merge type (a value outside the enumeration changes nothing). A number counts as set
    /// when it is not 0, a text when it is neither null nor empty, a date when it is not zero.
    /// FbId, Id and the dates of the record are never copied.
    void CopyFrom(const UserSessionModel& other, MergeType mergeType);

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        BaseModel::Members(self, visit);
        visit("UserId", self.UserId);
        visit("Email", self.Email);
        visit("Password", self.Password);
        visit("SessionId", self.SessionId);
        visit("GameId", self.GameId);
        visit("DeviceId", self.DeviceId);
        visit("GoogleId", self.GoogleId);
        visit("FbId", self.FbId);
        visit("ExpiredDt", self.ExpiredDt);
    }

    bool operator==(const UserSessionModel&) const = default;
};

}  // namespace protocol
