/*
 * Checks that both configured keys are present and well formed, stopping at the first bad one so
 * that the message names that setting.
 */
#include "protocol/Config.h"

namespace protocol {

Status CheckKey(std::string_view setting, std::string_view key) {
    const std::string name = std::string(kConfigTable) + "." + std::string(setting);
    if (key.empty()) {
        return Status::Error(name + " is missing");
    }
    bool printable = key.size() == kKeyLength;
    for (const char c : key) {
        // Bytes from 0x80 up fail one of the bounds whether char is signed or not.
        printable = printable && c > ' ' && c < 0x7f;
    }
    if (!printable) {
        return Status::Error(name + " must be " + std::to_string(kKeyLength) +
                             " printable ASCII characters without spaces");
    }
    return {};
}

Status CheckKeys(const Config& config) {
    if (Status checked = CheckKey(kChecksumKeySetting, config.SecretKey); !checked) {
        return checked;
    }
    return CheckKey(kEnvelopeKeySetting, config.EncryptionKey);
}

}  // namespace protocol
