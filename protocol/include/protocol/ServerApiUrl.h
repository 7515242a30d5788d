#pragma once

#include <string>
#include <string_view>

namespace protocol {

/// The game server's address: a base URL from the caller's configuration and the fixed paths
/// of the endpoints, which differ in case and trailing slash and are sent exactly as written.
struct ServerApiUrl {
    static constexpr std::string_view Login = "/auth/login/";
    static constexpr std::string_view Logout = "/auth/logout/";
    static constexpr std::string_view ValidateDeviceId = "/Auth/ValidateDeviceId";
    static constexpr std::string_view SubmitSave = "/save/submitsave/";
    static constexpr std::string_view LoadSave = "/save/findsavebyusername/";
    static constexpr std::string_view SubmitScore = "/score/submitscore/";
    static constexpr std::string_view SubmitPlaySession = "/PlaySession/SubmitPlaySession";

    /// The base URL: an origin without a trailing slash, e.g. "https://game.example".
    std::string ZelPirlaGameServerUrl;

    /// The base URL immediately followed by one of the paths above.
    std::string For(std::string_view path) const {
        return ZelPirlaGameServerUrl + std::string(path);
    }
};

}  // namespace protocol
