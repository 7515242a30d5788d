#pragma once

#include <optional>
#include <string>

#include "protocol/QuarnMessage.h"
#include "protocol/ServerRecords.h"

namespace protocol {

/// Login: the credentials, and DeviceId set to the device's identifier.
class LoginMessage : public ClientMessage {
public:
    std::optional<Auth> AuthData;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        ClientMessage::Members(self, visit);
        visit("AuthData", self.AuthData);
    }

    bool operator==(const LoginMessage&) const = default;
};

/// A request about one employee: logout (DeviceId left null) and save retrieval.
class WempMessage : public ClientMessage {
public:
    std::optional<std::string> Wemp;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        ClientMessage::Members(self, visit);
        visit("Wemp", self.Wemp);
    }

    bool operator==(const WempMessage&) const = default;
};

/// Device validation. The device id to validate is the inherited DeviceId, so the JSON holds
/// exactly one "DeviceId" member.
class DeviceValidationMessage : public ClientMessage {
public:
    std::optional<std::string> Wemp;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        ClientMessage::Members(self, visit);
        visit("Wemp", self.Wemp);
    }

    bool operator==(const DeviceValidationMessage&) const = default;
};

/// Save submission.
class SaveMessage : public ClientMessage {
public:
    std::optional<Save> NewSave;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        ClientMessage::Members(self, visit);
        visit("NewSave", self.NewSave);
    }

    bool operator==(const SaveMessage&) const = default;
};

/// Score submission.
class ScoreMessage : public ClientMessage {
public:
    std::optional<Score> NewScore;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        ClientMessage::Members(self, visit);
        visit("NewScore", self.NewScore);
    }

    bool operator==(const ScoreMessage&) const = default;
};

/// Play-session submission.
class PlaySessionMessage : public ClientMessage {
public:
    std::optional<PlaySession> NewPlaySession;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        ClientMessage::Members(self, visit);
        visit("NewPlaySession", self.NewPlaySession);
    }

    bool operator==(const PlaySessionMessage&) const = default;
};

}  // namespace protocol
