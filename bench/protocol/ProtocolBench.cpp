// Stamping and sealing a save submission (20 KB of save text) next to bare AES-256-CBC over the
// same inner JSON, so the library's overhead over the cipher shows. Goal: 10,000 messages per
// second on one core. The Base64 decoding that every request's body goes through is measured
// on its own as well.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "protocol/Base64.h"
#include "protocol/MessageHelper.h"
#include "protocol/ServerMessages.h"

namespace protocol {
namespace {

constexpr std::size_t kSaveTextBytes = 20 * 1024;

Config BenchConfig() {
    Config config;
    config.SecretKey = "0123456789abcdef0123456789abcdef";
    config.EncryptionKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    return config;
}

// A save record's JSON text, much like the game writes one: quotes to escape, a few
// characters outside ASCII.
std::string SaveText() {
    std::string text = "{\"PlayerName\":\"Bud\xc3\xad\",\"NPCs\":[";
    for (int i = 0; text.size() < kSaveTextBytes - 80; ++i) {
        text += "{\"Name\":\"NPC_" + std::to_string(i) +
                "\",\"Intimacy\":3,\"Played\":[\"intro\",\"day_2\"],\"Met\":true},";
    }
    text += "{}],\"Note\":\"caf\xc3\xa9\"}";
    text.resize(kSaveTextBytes, ' ');
    return text;
}

SaveMessage MakeSave() {
    SaveMessage message;
    message.DeviceId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    message.NewSave = Save{"1234567", SaveText()};
    return message;
}

void BM_WrapAndEncryptSave(benchmark::State& state) {
    const Config config = BenchConfig();
    SaveMessage message = MakeSave();
    for (auto _ : state) {
        const Status wrapped = MessageHelper::WrapMessage(message, *message.DeviceId, config);
        Result<QuarnEncryptedMessage> envelope = MessageHelper::EncryptMessage(message, config);
        if (!wrapped || !envelope) {
            state.SkipWithError("wrapping or encrypting failed");
            break;
        }
        benchmark::DoNotOptimize(envelope);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSaveTextBytes));
}
BENCHMARK(BM_WrapAndEncryptSave);

void BM_RawAes256CbcOfTheSameInnerJson(benchmark::State& state) {
    const Config config = BenchConfig();
    SaveMessage message = MakeSave();
    MessageHelper::WrapMessage(message, *message.DeviceId, config);
    const std::string plain = JsonUtility::Encode(message).Value();
    const auto* key = reinterpret_cast<const unsigned char*>(config.EncryptionKey.data());
    const auto* iv = reinterpret_cast<const unsigned char*>("aB3dE6gH9jK2mN5p");
    std::string cipher(plain.size() + 16, '\0');
    for (auto _ : state) {
        const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
            EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
        auto* out = reinterpret_cast<unsigned char*>(cipher.data());
        int written = 0;
        int finalWritten = 0;
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, iv);
        EVP_EncryptUpdate(context.get(), out, &written,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size()));
        EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten);
        benchmark::DoNotOptimize(cipher.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSaveTextBytes));
    state.counters["inner_json_bytes"] = static_cast<double>(plain.size());
}
BENCHMARK(BM_RawAes256CbcOfTheSameInnerJson);

// What the server does with each submission.
void BM_DecryptSave(benchmark::State& state) {
    const Config config = BenchConfig();
    SaveMessage message = MakeSave();
    MessageHelper::WrapMessage(message, *message.DeviceId, config);
    const QuarnEncryptedMessage envelope = MessageHelper::EncryptMessage(message, config).Value();
    for (auto _ : state) {
        Result<SaveMessage> decrypted =
            MessageHelper::DecryptMessage<SaveMessage>(envelope, config);
        if (!decrypted) {
            state.SkipWithError("decrypting failed");
            break;
        }
        benchmark::DoNotOptimize(decrypted);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSaveTextBytes));
}
BENCHMARK(BM_DecryptSave);

// 30,000 characters of Base64, about the size of a request's ciphertext; random bytes, so no
// run of equal characters makes it easier than a real one.
std::string Base64Text() {
    std::mt19937 random(7);
    std::string bytes(22'500, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return EncodeBase64(bytes);
}

template <Result<std::string> (*Decode)(std::string_view)>
void DecodeBase64Text(benchmark::State& state) {
    const std::string text = Base64Text();
    for (auto _ : state) {
        Result<std::string> decoded = Decode(text);
        if (!decoded) {
            state.SkipWithError("decoding failed");
            break;
        }
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["text_bytes"] = static_cast<double>(text.size());
}

// What the server runs on x86, and what the client runs on phones.
void BM_DecodeBase64(benchmark::State& state) {
    DecodeBase64Text<DecodeBase64>(state);
}
BENCHMARK(BM_DecodeBase64);

void BM_DecodeBase64Portable(benchmark::State& state) {
    DecodeBase64Text<DecodeBase64Portable>(state);
}
BENCHMARK(BM_DecodeBase64Portable);

}  // namespace
}  // namespace protocol

BENCHMARK_MAIN();
