#pragma once

#include <optional>

#include "protocol/BasicResponse.h"
#include "protocol/ServerRecords.h"

namespace protocol {

/// The answer to login and to logout.
struct LoginResponse : BasicResponse {
    std::optional<User> userData;
    int eventId = 0;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        BasicResponse::Members(self, visit);
        visit("userData", self.userData);
        visit("eventId", self.eventId);
    }

    bool operator==(const LoginResponse&) const = default;
};

/// The answer to device validation.
struct DeviceValidationResponse : BasicResponse {
    bool IsDeviceValid = false;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        BasicResponse::Members(self, visit);
        visit("IsDeviceValid", self.IsDeviceValid);
    }

    bool operator==(const DeviceValidationResponse&) const = default;
};

/// The answer to save submission and retrieval.
struct SaveResponse : BasicResponse {
    std::optional<Save> saveData;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        BasicResponse::Members(self, visit);
        visit("saveData", self.saveData);
    }

    bool operator==(const SaveResponse&) const = default;
};

/// The answer to score submission.
struct ScoreResponse : BasicResponse {
    std::optional<Score> scoreData;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        BasicResponse::Members(self, visit);
        visit("scoreData", self.scoreData);
    }

    bool operator==(const ScoreResponse&) const = default;
};

/// The answer to play-session submission.
struct PlaySessionResponse : BasicResponse {
    std::optional<PlaySession> playSessionData;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        BasicResponse::Members(self, visit);
        visit("playSessionData", self.playSessionData);
    }

    bool operator==(const PlaySessionResponse&) const = default;
};

}  // namespace protocol
