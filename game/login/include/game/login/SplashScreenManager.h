#pragma once

#include <string>

#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/login/StatsPresetFile.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class UIPopup;

/// The splash scene's start-up: the save model with the value categories of the stats preset,
/// then the stored account decides how the title scene starts (signed in, or with the login
/// form); without an account and without internet a popup ends the application.
class SplashScreenManager : public engine::Component {
public:
    /// Designer fields: StatsPreset, popup, holdSeconds.
    static void Describe(engine::FieldList<SplashScreenManager>& fields);

    /// The device's unique identifier, read at start.
    std::string DeviceId;
    /// Not used.
    bool isSessionValid = false;
    /// The value categories of a fresh save model; may be absent.
    engine::Asset<StatsPresetAsset> StatsPreset;
    /// The splash scene's own popup.
    engine::Ref<UIPopup> popup;
    /// Real seconds the splash shows before the account is looked at, so that its short
    /// animation is seen; 0 moves on at once.
    float holdSeconds = 0;

    /// Goes on to the title scene, signed in when the account file could be read.
    void Authenticate();
    /// Reads the account file into the save model; false when there is none or it cannot be
    /// read (an unreadable file is set aside).
    bool LoadAccountOnDevice();
    /// Confirm action of the no-internet popup: quits the application.
    void OnNoInternetAndLocalAcc();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine HoldThenAuthenticate();
};

}  // namespace game
