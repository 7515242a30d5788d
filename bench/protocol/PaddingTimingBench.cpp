// Whether a rejected envelope's time tells a padding-valid wrong message from one whose padding
// is wrong, at the largest envelope a save submission may carry. Both are the same long envelope
// with one byte changed: in the first block (padding stays valid, the content is no longer JSON)
// or in the last byte of the second-to-last block (the padding breaks). Samples of the two are
// interleaved in random order so drift in the machine's speed falls on both alike; a |z| below
// about 3 means the two cannot be told apart.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "protocol/Base64.h"
#include "protocol/MessageHelper.h"
#include "protocol/ServerMessages.h"

namespace protocol {
namespace {

// The default body limit of a save submission, less the JSON around EncryptedData.
constexpr std::size_t kDefaultEnvelopeCharacters = 2 * 1024 * 1024 - 64;
constexpr int kDefaultSamples = 2000;

Config BenchConfig() {
    Config config;
    config.SecretKey = "0123456789abcdef0123456789abcdef";
    config.EncryptionKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    return config;
}

// The envelope of a JSON text whose Base64 fills kEnvelopeCharacters, its raw ciphertext and IV.
std::pair<std::string, std::string> LongCipher(const Config& config,
                                               std::size_t envelopeCharacters) {
    const std::size_t cipherBytes = (envelopeCharacters - MessageHelper::IV_LENGTH) / 4 * 3;
    std::string json = "{\"Note\":\"";
    json.append(cipherBytes - json.size() - 16 - 2, 'a');
    json += "\"}";
    const QuarnEncryptedMessage sealed = MessageHelper::SealEnvelope(json, config).Value();
    const std::string& text = *sealed.EncryptedData;
    const std::size_t ivAt = text.size() - MessageHelper::IV_LENGTH;
    return {DecodeBase64(std::string_view(text).substr(0, ivAt)).Value(), text.substr(ivAt)};
}

QuarnEncryptedMessage WithByteFlipped(std::string cipher, const std::string& iv, std::size_t at) {
    cipher[at] = static_cast<char>(cipher[at] ^ 0x5a);
    return QuarnEncryptedMessage{EncodeBase64(cipher) + iv};
}

double Microseconds(const QuarnEncryptedMessage& envelope, const Config& config) {
    const auto start = std::chrono::steady_clock::now();
    const Result<SaveMessage> decoded =
        MessageHelper::DecryptMessage<SaveMessage>(envelope, config);
    const auto stop = std::chrono::steady_clock::now();
    if (decoded) {
        std::fprintf(stderr, "a tampered envelope was accepted\n");
        std::exit(1);
    }
    return std::chrono::duration<double, std::micro>(stop - start).count();
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t half = samples.size() / 2;
    return samples.size() % 2 == 1 ? samples[half] : (samples[half - 1] + samples[half]) / 2;
}

// Mann-Whitney U of a over b as a normal z, ties given their mean rank and the variance
// corrected for them; positive when a tends to take longer.
double MannWhitneyZ(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<std::pair<double, bool>> all;
    for (const double x : a) {
        all.emplace_back(x, true);
    }
    for (const double x : b) {
        all.emplace_back(x, false);
    }
    std::sort(all.begin(), all.end());
    const double n1 = static_cast<double>(a.size());
    const double n2 = static_cast<double>(b.size());
    const double n = n1 + n2;
    double rankSumA = 0;
    double tieTerm = 0;
    for (std::size_t i = 0; i < all.size();) {
        std::size_t j = i;
        while (j < all.size() && all[j].first == all[i].first) {
            ++j;
        }
        const double meanRank = (static_cast<double>(i + j) + 1) / 2;
        const double tied = static_cast<double>(j - i);
        tieTerm += tied * tied * tied - tied;
        for (std::size_t k = i; k < j; ++k) {
            rankSumA += all[k].second ? meanRank : 0;
        }
        i = j;
    }
    const double u = rankSumA - n1 * (n1 + 1) / 2;
    const double variance = n1 * n2 / 12 * ((n + 1) - tieTerm / (n * (n - 1)));
    return (u - n1 * n2 / 2) / std::sqrt(variance);
}

int Run(int samples, std::size_t envelopeCharacters) {
    const Config config = BenchConfig();
    const auto [cipher, iv] = LongCipher(config, envelopeCharacters);
    const QuarnEncryptedMessage paddingValid = WithByteFlipped(cipher, iv, 0);
    const QuarnEncryptedMessage paddingInvalid = WithByteFlipped(cipher, iv, cipher.size() - 17);
    // Also breaks the padding: against the other invalid one, the z that noise alone gives.
    const QuarnEncryptedMessage control = WithByteFlipped(cipher, iv, cipher.size() - 18);
    for (int i = 0; i < 20; ++i) {
        Microseconds(paddingValid, config);
        Microseconds(paddingInvalid, config);
    }
    const QuarnEncryptedMessage* envelopes[] = {&paddingValid, &paddingInvalid, &control};
    std::vector<double> times[3];
    std::size_t order[] = {0, 1, 2};
    std::mt19937 random(11);
    for (int i = 0; i < samples; ++i) {
        // A fresh order each round so that no kind always runs first or after another.
        std::shuffle(std::begin(order), std::end(order), random);
        for (const std::size_t kind : order) {
            times[kind].push_back(Microseconds(*envelopes[kind], config));
        }
    }
    const std::vector<double>& valid = times[0];
    const std::vector<double>& invalid = times[1];
    const std::vector<double>& controls = times[2];
    std::printf("envelope %zu characters (%zu ciphertext bytes), %d samples each\n",
                paddingValid.EncryptedData->size(), cipher.size(), samples);
    std::printf("padding valid, content wrong: median %.3f us\n", Median(valid));
    std::printf("padding invalid:              median %.3f us\n", Median(invalid));
    std::printf("difference of medians %+.3f us, Mann-Whitney z %+.2f\n",
                Median(valid) - Median(invalid), MannWhitneyZ(valid, invalid));
    std::printf("null control (two invalid paddings): %+.3f us, z %+.2f\n",
                Median(controls) - Median(invalid), MannWhitneyZ(controls, invalid));
    return 0;
}

}  // namespace
}  // namespace protocol

// Arguments: the number of samples of each, the envelope's length in characters (at least 64).
int main(int argc, char** argv) {
    const int samples = argc > 1 ? std::atoi(argv[1]) : protocol::kDefaultSamples;
    const long long characters = argc > 2
                                     ? std::atoll(argv[2])
                                     : static_cast<long long>(protocol::kDefaultEnvelopeCharacters);
    return protocol::Run(std::max(samples, 2),
                         static_cast<std::size_t>(std::max(characters, 64LL)));
}
