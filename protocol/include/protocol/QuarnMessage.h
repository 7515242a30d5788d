#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/DateTime.h"
#include "protocol/JsonUtility.h"

namespace protocol {

/// Platform of the sender, written as its integer value.
enum class PlatformType : int {
    ANDROID = 0,
    IOS = 1,
    WINDOWS = 2,
    LINUX = 3,
    OSX = 4,
    ENGINE_EDITOR = 5,
    TIZEN = 6,
    OTHER = 99,
};

/// The base of every request message: the stamp that MessageHelper::WrapMessage fills.
class QuarnMessage {
public:
    virtual ~QuarnMessage() = default;

    PlatformType Platform = PlatformType::ANDROID;
    float Version = 0;
    /// The device's identifier in plain text, despite the name.
    std::optional<std::string> EncryptedDeviceId;
    /// "yyyyMMddHHmmss-nnnnn-nnnnn-nnnnn", 32 characters.
    std::optional<std::string> RequestId;
    /// 32 lower-case hexadecimal digits.
    std::optional<std::string> Checksum;
    /// Never set by the client.
    std::optional<std::string> EncryptedData;

    /// The "|"-joined text the checksum covers: Platform, EncryptedDeviceId, Version, RequestId.
    virtual std::string GetConcatenatedContent() const;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        visit("Platform", self.Platform);
        visit("Version", self.Version);
        visit("EncryptedDeviceId", self.EncryptedDeviceId);
        visit("RequestId", self.RequestId);
        visit("Checksum", self.Checksum);
        visit("EncryptedData", self.EncryptedData);
    }

    bool operator==(const QuarnMessage&) const = default;
};

/// A message of a game in the wider protocol family.
class GameMessage : public QuarnMessage {
public:
    std::int64_t GameId = 0;
    std::int64_t GameSecretKey = 0;

    /// The stamp's content, then GameId and GameSecretKey.
    std::string GetConcatenatedContent() const override;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        QuarnMessage::Members(self, visit);
        visit("GameId", self.GameId);
        visit("GameSecretKey", self.GameSecretKey);
    }

    bool operator==(const GameMessage&) const = default;
};

/// A game message of a signed-in user.
class AuthMessage : public GameMessage {
public:
    std::int64_t UserId = 0;
    std::optional<std::string> SessionId;
    std::optional<std::string> Token;
    std::optional<std::string> ApiKey;

    /// The game message's content, then UserId, SessionId, Token and ApiKey.
    std::string GetConcatenatedContent() const override;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        GameMessage::Members(self, visit);
        visit("UserId", self.UserId);
        visit("SessionId", self.SessionId);
        visit("Token", self.Token);
        visit("ApiKey", self.ApiKey);
    }

    bool operator==(const AuthMessage&) const = default;
};

/// An auth message that opens or renews a user session.
class UserSessionMessage : public AuthMessage {
public:
    std::optional<std::string> Email;
    std::optional<std::string> Password;
    DateTime ExpiredDt;
    std::optional<std::string> GoogleId;

    /// The auth message's content, then Email, Password, ExpiredDt and GoogleId.
    std::string GetConcatenatedContent() const override;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        AuthMessage::Members(self, visit);
        visit("Email", self.Email);
        visit("Password", self.Password);
        visit("ExpiredDt", self.ExpiredDt);
        visit("GoogleId", self.GoogleId);
    }

    bool operator==(const UserSessionMessage&) const = default;
};

/// The base of the game's own request messages. Its checksum covers the stamp only: the payload
/// is protected by the envelope's encryption alone.
class ClientMessage : public QuarnMessage {
public:
    std::optional<std::string> DeviceId;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        QuarnMessage::Members(self, visit);
        visit("DeviceId", self.DeviceId);
    }

    bool operator==(const ClientMessage&) const = default;
};

/// The HTTP request body: Base64 ciphertext immediately followed by the 16-character IV.
struct QuarnEncryptedMessage {
    std::optional<std::string> EncryptedData;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        visit("EncryptedData", self.EncryptedData);
    }

    bool operator==(const QuarnEncryptedMessage&) const = default;
};

/// The signed part of a token.
struct UserTokenMessage {
    std::int64_t UserId = 0;
    std::int64_t GameId = 0;
    DateTime ExpiredDt;
    /// Free-form JSON object; null when absent.
    Json Permission;
    std::optional<std::string> EncryptedDeviceId;

    /// UserId, GameId, ExpiredDt, Permission as indented JSON and EncryptedDeviceId, "|"-joined.
    std::string GetConcatenatedContent() const;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        visit("UserId", self.UserId);
        visit("GameId", self.GameId);
        visit("ExpiredDt", self.ExpiredDt);
        visit("Permission", self.Permission);
        visit("EncryptedDeviceId", self.EncryptedDeviceId);
    }

    bool operator==(const UserTokenMessage&) const = default;
};

/// A token and its signature (32 upper-case hexadecimal digits); see Signature::ValidateToken.
struct TokenMessage {
    std::optional<UserTokenMessage> Data;
    std::optional<std::string> Signature;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        visit("Data", self.Data);
        visit("Signature", self.Signature);
    }

    bool operator==(const TokenMessage&) const = default;
};

}  // namespace protocol
