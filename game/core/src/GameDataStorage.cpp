/*
 * Moves the game state and the account record between memory, the device's files and the server.
 * Saving copies the model into an ExportedGameData and encodes that; loading decodes into a fresh
 * record and restores it only on success, so an unreadable save leaves the model unchanged. A file
 * that cannot be decoded is set aside instead of being overwritten by the next save. The bool
 * overloads of SaveToDevice and LoadFromDevice use the binary file instead of the JSON one and
 * ignore the argument's value.
 */
#include "SaveFiles.h"
#include "SaveRestore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"
#include "game/core/AccountFile.h"
#include "game/core/ExportedGameData.h"
#include "game/core/GameData.h"
#include "game/core/SaveFormat.h"
#include "game/core/SaveSubmitter.h"
#include "game/ui/UIGeneralController.h"

namespace game {

namespace {

const char* const kSubmitFailedText =
    "GAGAL MENGIRIMKAN DATA KE SERVER, PERIKSALAH KONEKSI ANDA DAN COBALAH KEMBALI.";

/// Logs why `path` cannot be read and moves it out of the way of the next save.
void RejectFile(const std::string& path, const engine::Status& why) {
    // An empty result means that the file could not be moved and the next save may still replace
    // it.
    std::string kept = savefiles::SetAside(path);
    engine::Log::Warning(
        "[Game Data] The file " + path + " cannot be read (" + why.Message() +
        (kept.empty() ? "); it could not be set aside." : "); it was kept as " + kept + "."));
}

// The shape shared by FromJsonText, FromBinarySave and FromBinaryAccount, so one reading path
// serves all three.
template <class T>
using Decoder = engine::Status (*)(std::string_view, T&);

/// The record in the bytes read from `path`; a file that cannot be decoded is rejected.
template <class T>
engine::Result<T> DecodeFile(const std::string& path, std::string_view bytes, Decoder<T> decode) {
    T record;
    if (engine::Status status = decode(bytes, record); !status) {
        RejectFile(path, status);
        return status;
    }
    return record;
}

/// The record in the file at `path`, or an error when it is missing or rejected.
template <class T>
engine::Result<T> ReadRecordFile(const std::string& path, Decoder<T> decode) {
    std::optional<std::string> bytes = savefiles::Read(path);
    // A missing file is an ordinary case: it gives an error but no warning, and there is nothing
    // to set aside.
    if (!bytes) {
        return engine::Result<T>::Error("no file " + path);
    }
    return DecodeFile(path, *bytes, decode);
}

bool WriteOrWarn(const std::string& path, const std::string& bytes) {
    engine::Status status = savefiles::Write(path, bytes);
    if (!status) {
        engine::Log::Warning("[Game Data] The file " + path +
                             " could not be written: " + status.Message());
    }
    return status.Ok();
}

}  // namespace

bool GameData::SaveToDevice() {
    return WriteOrWarn(savefiles::JsonPath(), ToJsonText(ExportedGameData(*this)));
}

bool GameData::SaveToDevice(bool) {
    // The record is taken before the submission starts. The result tells only whether the local
    // file was written; a failed submission is reported later by the popup.
    ExportedGameData record(*this);
    SaveToServer();
    return WriteOrWarn(savefiles::BinaryPath(), ToBinarySave(record));
}

std::string GameData::GetJsonSaveData() {
    std::string text = ToJsonText(ExportedGameData(*this));
    engine::Log::Info("JSON SAVE DATA: " + text);
    return text;
}

void GameData::SaveToServer() {
    SaveSubmitter* server = SaveSubmitter::Registered();
    if (!server) {
        engine::Log::Warning("[Game Data] No server component: the save stays on this device.");
        return;
    }
    // The answer may arrive after DeleteSaveData has destroyed this object, so the callback holds
    // a Ref and tests it instead of using `this`.
    server->SubmitSave(PlayerId, GetJsonSaveData(), engine::Device::UniqueIdentifier(),
                       [self = engine::Ref<GameData>(this)](bool failed) {
                           if (self && failed) {
                               self->OnSubmitSaveFailed();
                           }
                       });
}

void GameData::OnSubmitSaveFailed() {
    UIPopup* popup = UIGeneralController::GetUIPopup();
    if (!popup) {
        engine::Log::Warning("[Game Data] The save could not be submitted to the server.");
        return;
    }
    // The popup's action submits again. SaveToServer builds its text anew, so the retry sends the
    // state of that moment, not the one that failed, and another failure opens the popup again.
    popup->Show(kSubmitFailedText, [self = engine::Ref<GameData>(this)] {
        if (self) {
            self->SaveToServer();
        }
    });
}

bool GameData::LoadFromDevice() {
    std::string path = savefiles::JsonPath();
    std::optional<std::string> text = savefiles::Read(path);
    // No file, or an empty one, means there is nothing to restore and counts as success; false is
    // left for a file that cannot be decoded.
    if (!text || text->empty()) {
        return true;
    }
    auto record = DecodeFile<ExportedGameData>(path, *text, &FromJsonText);
    if (!record) {
        return false;
    }
    Restore(std::move(record).Value(), *this, SaveSource::JsonFile);
    return true;
}

// Unlike the JSON overload, this one also returns false when the file does not exist.
bool GameData::LoadFromDevice(bool) {
    auto record = ReadRecordFile<ExportedGameData>(savefiles::BinaryPath(), &FromBinarySave);
    if (!record) {
        return false;
    }
    Restore(std::move(record).Value(), *this, SaveSource::BinaryFile);
    return true;
}

bool GameData::LoadFromJSON(const std::string& json) {
    if (json.empty()) {
        return false;
    }
    ExportedGameData record;
    // No file is involved, so unreadable text is only logged and nothing is set aside.
    if (engine::Status status = FromJsonText(json, record); !status) {
        engine::Log::Warning("[Game Data] The save from the server cannot be read (" +
                             status.Message() + ").");
        return false;
    }
    Restore(std::move(record), *this, SaveSource::ServerText);
    return true;
}

bool GameData::DeleteSaveData() {
    // Unregistering comes first so that Instance() below finds no model and creates a fresh one,
    // instead of returning the one being destroyed. Callers must fetch GameData::Instance() again
    // afterwards and drop older pointers.
    engine::Singleton<GameData>::Unregister(*this);
    engine::Destroy(&Owner());
    GameData::Instance();
    // Removes the binary save only, and the result speaks for that file alone; the model has been
    // replaced either way.
    return savefiles::Remove(savefiles::BinaryPath());
}

bool BaseGameData::DeleteAccountData() {
    return savefiles::Remove(savefiles::AccountPath());
}

engine::Status SaveAccountData(const AccountData& account) {
    // Who the player is stays readable by this user only.
    return savefiles::Write(savefiles::AccountPath(), ToBinaryAccount(account),
                            engine::FileAccess::Private);
}

// A missing file and an undecodable one both come back as errors; calling HasAccountData
// beforehand tells them apart.
engine::Result<AccountData> LoadAccountData() {
    return ReadRecordFile<AccountData>(savefiles::AccountPath(), &FromBinaryAccount);
}

bool HasAccountData() {
    return savefiles::Exists(savefiles::AccountPath());
}

}  // namespace game
