#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopupConfirm.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// The process-wide holder of the two shared popups. The first instance registers itself
/// when created and survives scene loads; a later one destroys its own object.
class UIGeneralController : public engine::Component {
public:
    /// The registered instance, or nullptr.
    static UIGeneralController* Instance();
    /// True when there is no instance or either popup reference is missing.
    static bool AnyPopupMissing();
    /// The shared message popup, or nullptr when missing.
    static UIPopup* GetUIPopup();
    /// The shared confirmation popup, or nullptr when missing.
    static UIPopupConfirm* GetUIPopupConfirm();

    /// Sets the two popup references (what the scene file's designer fields set).
    void SetPopups(UIPopup* popup, UIPopupConfirm* popupConfirm);

    /// The designer fields content files set.
    static void Describe(engine::FieldList<UIGeneralController>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<UIPopup> _uiPopup;
    engine::Ref<UIPopupConfirm> _uiPopupConfirm;
};

}  // namespace game
