/*
 * Builds the text that message checksums and token signatures are computed over. GameMessage,
 * AuthMessage and UserSessionMessage each put the joined text of the level before them first and
 * append their own fields, while UserTokenMessage lists its fields afresh. Field order is part of
 * the format: both ends must join alike or the checksums differ.
 */
#include "protocol/QuarnMessage.h"

#include "ChecksumContent.h"

namespace protocol {

// Checksum stays out, because it is computed from this text and could not be reproduced otherwise.
std::string QuarnMessage::GetConcatenatedContent() const {
    return JoinContent({ContentText(static_cast<std::int64_t>(Platform)),
                        ContentText(EncryptedDeviceId), ContentText(Version),
                        ContentText(RequestId)});
}

std::string GameMessage::GetConcatenatedContent() const {
    return JoinContent(
        {QuarnMessage::GetConcatenatedContent(), ContentText(GameId), ContentText(GameSecretKey)});
}

std::string AuthMessage::GetConcatenatedContent() const {
    return JoinContent({GameMessage::GetConcatenatedContent(), ContentText(UserId),
                        ContentText(SessionId), ContentText(Token), ContentText(ApiKey)});
}

std::string UserSessionMessage::GetConcatenatedContent() const {
    return JoinContent({AuthMessage::GetConcatenatedContent(), ContentText(Email),
                        ContentText(Password), ContentText(ExpiredDt), ContentText(GoogleId)});
}

// By default dump throws on invalid UTF-8; the replace handler substitutes U+FFFD, so such a
// permission still yields text.
std::string UserTokenMessage::GetConcatenatedContent() const {
    // The permission goes in as indented JSON; a missing one as empty text, like a null string.
    const std::string permission =
        Permission.is_null() ? std::string()
                             : Permission.dump(2, ' ', false, Json::error_handler_t::replace);
    return JoinContent({ContentText(UserId), ContentText(GameId), ContentText(ExpiredDt),
                        permission, ContentText(EncryptedDeviceId)});
}

}  // namespace protocol
