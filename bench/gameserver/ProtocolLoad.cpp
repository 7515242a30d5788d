/*
 * Builds encrypted login and save requests for a set of bench players and hands them to RunLoad.
 * The connection index ties everything together: it picks the account from Wemps and names the
 * device, so a player's saves carry the same device id as its login. LogIn therefore comes before
 * SubmitSaves unless the accounts are logged in already. Bodies are sealed on the load threads,
 * request by request.
 */
#include "ProtocolLoad.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "protocol/MessageHelper.h"
#include "protocol/ServerApiUrl.h"
#include "protocol/ServerMessages.h"

namespace gameserver::bench {
namespace {

namespace proto = protocol;

std::string DeviceOf(int connection) {
    return "bench-device-" + std::to_string(connection);
}

// Wraps the message for the device, encrypts it and encodes the envelope as JSON. A failed wrap or
// encryption gives an empty string, which callers can test for.
template <class Message>
std::string Seal(Message message, const std::string& deviceId, const proto::Config& config) {
    if (!proto::MessageHelper::WrapMessage(message, deviceId, config)) {
        return {};
    }
    auto envelope = proto::MessageHelper::EncryptMessage(message, config);
    return envelope ? proto::JsonUtility::Encode(envelope.Value()).Value() : std::string();
}

// Answers without an error write it as null.
bool Succeeded(unsigned status, std::string_view body) {
    // Searches the text instead of parsing it, which keeps the load threads cheap but needs this
    // exact spelling, with no space after the colon.
    return status == 200 && body.find("\"Error\":null") != std::string_view::npos;
}

}  // namespace

std::vector<std::string> BenchWemps(int count) {
    std::vector<std::string> wemps;
    for (int i = 1; i <= count; ++i) {
        char wemp[16];
        // Pads to four digits, so 7 gives bench0007, while 10000 simply grows to bench10000.
        // Numbers start at 1, so connection 0 plays bench0001.
        std::snprintf(wemp, sizeof wemp, "bench%04d", i);
        wemps.emplace_back(wemp);
    }
    return wemps;
}

std::string SaveText(std::size_t bytes) {
    nlohmann::ordered_json save = {{"PlayerId", "bench"}, {"CurrentDay", 12}, {"Coins", 4200}};
    nlohmann::ordered_json characters = nlohmann::ordered_json::array();
    // Adds characters until both parts together reach the wanted size. The result runs slightly
    // over, by part of the last entry and the NPCDatas key; a very small size leaves the list
    // empty.
    for (int i = 0; save.dump().size() + characters.dump().size() < bytes; ++i) {
        characters.push_back({{"Name", "NPC_" + std::to_string(i)},
                              {"Intimacy", i % 7},
                              {"PlayedScripts", {"intro", "day_" + std::to_string(i % 30)}},
                              {"Met", true}});
    }
    save["NPCDatas"] = characters;
    return save.dump();
}

LoadReport LogIn(const Players& players, int threads) {
    LoadSettings settings;
    settings.Host = players.Host;
    settings.Port = players.Port;
    settings.Path = std::string(proto::ServerApiUrl::Login);
    settings.Connections = static_cast<int>(players.Wemps.size());
    settings.Threads = threads;
    settings.RequestsPerConnection = 1;
    // Only an upper bound: with one request per connection, the run ends as soon as the last login
    // is answered.
    settings.Duration = std::chrono::seconds(600);
    settings.Body = [&players](int connection) {
        proto::LoginMessage message;
        message.AuthData =
            proto::Auth{players.Wemps[static_cast<std::size_t>(connection)], players.Password};
        message.DeviceId = DeviceOf(connection);
        return Seal(message, DeviceOf(connection), players.Protocol);
    };
    settings.Accept = [](int, unsigned status, std::string_view body) {
        return Succeeded(status, body);
    };
    return RunLoad(settings);
}

std::string SaveBody(const Players& players, const std::string& saveText, int connection) {
    proto::SaveMessage message;
    message.NewSave = proto::Save{players.Wemps[static_cast<std::size_t>(connection)], saveText};
    message.DeviceId = DeviceOf(connection);
    return Seal(message, DeviceOf(connection), players.Protocol);
}

// Takes settings by value, so overwriting the target and callbacks leaves the caller's copy
// unchanged. The lambdas refer to players and saveText, which outlive them because RunLoad blocks
// until the load is over.
LoadReport SubmitSaves(const Players& players, const std::string& saveText, LoadSettings settings) {
    settings.Host = players.Host;
    settings.Port = players.Port;
    settings.Path = std::string(proto::ServerApiUrl::SubmitSave);
    settings.Connections = static_cast<int>(players.Wemps.size());
    settings.Body = [&players, &saveText](int connection) {
        return SaveBody(players, saveText, connection);
    };
    settings.Accept = [](int, unsigned status, std::string_view body) {
        return Succeeded(status, body);
    };
    return RunLoad(settings);
}

}  // namespace gameserver::bench
