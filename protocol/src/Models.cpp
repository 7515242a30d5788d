/*
 * Stamps new models with their creation time and merges one user session into another. Both
 * CopyFrom overloads end in Merge, which decides field by field, so the result can mix values from
 * both sessions. IsSet defines what counts as absent: zero, a missing or empty string, or zero
 * ticks.
 */
#include "protocol/Models.h"

namespace protocol {
namespace {

using MergeType = UserSessionModel::MergeType;

bool IsSet(std::int64_t value) {
    return value != 0;
}
bool IsSet(const std::optional<std::string>& value) {
    return value && !value->empty();
}
bool IsSet(const DateTime& value) {
    return value.Ticks != 0;
}

template <class T>
void Merge(T& mine, const T& theirs, MergeType mergeType) {
    switch (mergeType) {
        case MergeType::OVERRIDE_ALL:
            mine = theirs;
            break;
        case MergeType::OVERRIDE_IF_EXIST:
            if (IsSet(theirs)) {
                mine = theirs;
            }
            break;
        // With mine 5 and theirs 7, MERGE keeps 5 and OVERRIDE_IF_EXIST takes 7. With theirs 0,
        // only OVERRIDE_ALL clears the 5.
        case MergeType::MERGE:
            if (!IsSet(mine)) {
                mine = theirs;
            }
            break;
    }
}

}  // namespace

// UpdateDate copies CreateDate so that both start equal; this needs CreateDate to be declared
// first.
BaseModel::BaseModel() : CreateDate(DateTime::Now()), UpdateDate(CreateDate) {}

void UserSessionModel::CopyFrom(const UserSessionModel& other) {
    CopyFrom(other, MergeType::OVERRIDE_IF_EXIST);
}

void UserSessionModel::CopyFrom(const UserSessionModel& other, MergeType mergeType) {
    Merge(UserId, other.UserId, mergeType);
    Merge(Email, other.Email, mergeType);
    Merge(Password, other.Password, mergeType);
    Merge(SessionId, other.SessionId, mergeType);
    Merge(GameId, other.GameId, mergeType);
    Merge(DeviceId, other.DeviceId, mergeType);
    Merge(GoogleId, other.GoogleId, mergeType);
    Merge(ExpiredDt, other.ExpiredDt, mergeType);
}

}  // namespace protocol
