// The HUD's designer fields and its component types for content files.
#include "game/hud/HudTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/PageViewer.h"
#include "game/hud/UIConfirmInteraction.h"
#include "game/hud/UIDayReport.h"
#include "game/hud/UILoadingScreen.h"
#include "game/hud/UIManager.h"
#include "game/hud/UIMissionObject.h"
#include "game/hud/UITransport.h"
#include "game/hud/UIVolumeSettings.h"
#include "game/hud/UIWeeklyReport.h"
#include "game/hud/ZELResultScreenHandler.h"
#include "game/hud/ZelUIManager.h"
#include "game/ui/UIPopup.h"

namespace game {

// Ties the names used in content files to C++ members and classes. Each Describe hands the field
// list pairs of a string and a member pointer, which says where a value belongs without touching
// any object; references, sprites and lists of them go through the same Add. RegisterHudTypes
// enters the component classes under their own names. The strings are independent of the
// identifiers, so renaming a member is harmless to content only while its string stays the same.
// Callbacks, tweens and other run-time state are left out of the lists.
void UIManager::Describe(engine::FieldList<UIManager>& fields) {
    using U = UIManager;
    fields.Add("ButtonRecenter", &U::ButtonRecenter);
    fields.Add("TextCoin", &U::TextCoin);
    fields.Add("LocationText", &U::LocationText);
    fields.Add("TextStamina", &U::TextStamina);
    fields.Add("TextTimeLimit", &U::TextTimeLimit);
    // Order matters in this list and the next: entry k of both belongs to value category k, so
    // text 2 and bar 2 must describe the same category.
    fields.Add("TextParams", &U::TextParams);
    fields.Add("BarParams", &U::BarParams);
    // The member shares its name with the class game::UIPopup; qualified with U:: the name means
    // the member.
    fields.Add("UIPopup", &U::UIPopup);
    fields.Add("WindowContainer", &U::WindowContainer);
    fields.Add("TopPanel", &U::TopPanel);
    fields.Add("BottomPanel", &U::BottomPanel);
    fields.Add("_UIConfirm", &U::_UIConfirm);
    // SpecialUIManager is not listed because the HUD looks it up on its own object at run time, so
    // content has nothing to set for it.
    fields.Add("ResultPopup", &U::ResultPopup);
}

void UILoadingScreen::Describe(engine::FieldList<UILoadingScreen>& fields) {
    fields.Add("DefaultObject", &UILoadingScreen::DefaultObject);
    fields.Add("ScrollingBG", &UILoadingScreen::ScrollingBG);
    // Show(index) picks a cover by its position here: Show(0) takes the first one listed.
    // Reordering the list in content therefore changes what the callers' numbers mean. The default
    // cover is a field of its own because negative indexes select it.
    fields.Add("TopObjects", &UILoadingScreen::TopObjects);
}

// The result display that draws the numbers is not a field, since it is expected on the same
// object as the report.
void UIDayReport::Describe(engine::FieldList<UIDayReport>& fields) {
    fields.Add("ConfirmButton", &UIDayReport::ConfirmButton);
    fields.Add("panel", &UIDayReport::panel);
}

void ZELResultScreenHandler::Describe(engine::FieldList<ZELResultScreenHandler>& fields) {
    using Z = ZELResultScreenHandler;
    fields.Add("txt_dayNum", &Z::txt_dayNum);
    fields.Add("txt_coinObtained", &Z::txt_coinObtained);
    fields.Add("txt_npcIntimacy", &Z::txt_npcIntimacy);
    fields.Add("txt_answeredQuestion", &Z::txt_answeredQuestion);
    fields.Add("txt_quote", &Z::txt_quote);
    // Positions 0 to 4 are the value categories, so the bars must be listed in category order, and
    // percentTexts in the same order to stand beside the right bar.
    fields.Add("sliders", &Z::sliders);
    fields.Add("percentTexts", &Z::percentTexts);
}

void UIWeeklyReport::Describe(engine::FieldList<UIWeeklyReport>& fields) {
    using W = UIWeeklyReport;
    fields.Add("panel", &W::panel);
    fields.Add("playerNameText", &W::playerNameText);
    fields.Add("playerAvatarImage", &W::playerAvatarImage);
    fields.Add("weekText", &W::weekText);
    fields.Add("incomeText", &W::incomeText);
    fields.Add("eatCostText", &W::eatCostText);
    fields.Add("transportCostText", &W::transportCostText);
    fields.Add("shoppingCostText", &W::shoppingCostText);
    fields.Add("upkeepText", &W::upkeepText);
    fields.Add("totalCostText", &W::totalCostText);
    fields.Add("newcustomerText", &W::newcustomerText);
    fields.Add("newdealText", &W::newdealText);
    fields.Add("okButton", &W::okButton);
}

// Only the widgets come from content. The mission in _data is bound at run time by Initialize, so
// a new data member needs no entry here.
void UIMissionObject::Describe(engine::FieldList<UIMissionObject>& fields) {
    using M = UIMissionObject;
    fields.Add("titleText", &M::titleText);
    fields.Add("descriptionText", &M::descriptionText);
    fields.Add("rewardText", &M::rewardText);
    fields.Add("progressSlider", &M::progressSlider);
    fields.Add("claimRewardButton", &M::claimRewardButton);
}

// The closed text colour is a compile-time constant and cannot be set from content, unlike the
// button faces, which come as On/Off pairs of sprites.
void ZelUIManager::Describe(engine::FieldList<ZelUIManager>& fields) {
    using Z = ZelUIManager;
    fields.Add("pirlaPanel", &Z::pirlaPanel);
    fields.Add("pirlaButton", &Z::pirlaButton);
    fields.Add("pirlaSpriteOn", &Z::pirlaSpriteOn);
    fields.Add("pirlaSpriteOff", &Z::pirlaSpriteOff);
    fields.Add("settingPanel", &Z::settingPanel);
    fields.Add("tutorialPanel", &Z::tutorialPanel);
    fields.Add("visionMissionPanel", &Z::visionMissionPanel);
    fields.Add("instructionPanel", &Z::instructionPanel);
    fields.Add("closeVisMisPanel", &Z::closeVisMisPanel);
    fields.Add("settingButton", &Z::settingButton);
    fields.Add("soundButton", &Z::soundButton);
    fields.Add("musicButton", &Z::musicButton);
    fields.Add("tutorialButton", &Z::tutorialButton);
    fields.Add("tutorialCloseBtn", &Z::tutorialCloseBtn);
    fields.Add("logoutButton", &Z::logoutButton);
    fields.Add("settingSpriteOn", &Z::settingSpriteOn);
    fields.Add("settingSpriteOff", &Z::settingSpriteOff);
    fields.Add("soundSpriteOn", &Z::soundSpriteOn);
    fields.Add("soundSpriteOff", &Z::soundSpriteOff);
    fields.Add("musicSpriteOn", &Z::musicSpriteOn);
    fields.Add("musicSpriteOff", &Z::musicSpriteOff);
    // Refers to another component, the trip window, which has its own field list below; its map
    // button and the button's two faces belong to the shell.
    fields.Add("uiTransport", &Z::uiTransport);
    fields.Add("mapButton", &Z::mapButton);
    fields.Add("mapButtonOn", &Z::mapButtonOn);
    fields.Add("mapButtonOff", &Z::mapButtonOff);
}

void UITransport::Describe(engine::FieldList<UITransport>& fields) {
    using T = UITransport;
    fields.Add("panel", &T::panel);
    fields.Add("_mapPanel", &T::_mapPanel);
    fields.Add("_selectionPanel", &T::_selectionPanel);
    fields.Add("closeButton", &T::closeButton);
    // This list and the next three are read by the same index: button 2 leads to scene 2, with
    // preview 2 and destination name 2. Adding or removing a destination means changing all four,
    // as nothing here compares their lengths.
    fields.Add("transportButtons", &T::transportButtons);
    fields.Add("targetSceneNames", &T::targetSceneNames);
    fields.Add("targetPreviewSprite", &T::targetPreviewSprite);
    fields.Add("targetDestinationNames", &T::targetDestinationNames);
    fields.Add("confirmPanel", &T::confirmPanel);
    fields.Add("confirmOKButton", &T::confirmOKButton);
    fields.Add("confirmCloseButton", &T::confirmCloseButton);
    fields.Add("confirmDescriptionText", &T::confirmDescriptionText);
    fields.Add("extraConfirmDescriptionText", &T::extraConfirmDescriptionText);
    fields.Add("mapPreview", &T::mapPreview);
    fields.Add("locationTargetSprite", &T::locationTargetSprite);
    fields.Add("locationCurrentSprite", &T::locationCurrentSprite);
}

// OnConfirm and OnCancel are absent because they differ for each conversation;
// UIManager::ShowConfirmInteraction takes them as arguments.
void UIConfirmInteraction::Describe(engine::FieldList<UIConfirmInteraction>& fields) {
    using C = UIConfirmInteraction;
    fields.Add("panel", &C::panel);
    fields.Add("windowObject", &C::windowObject);
    fields.Add("targetIllust", &C::targetIllust);
    fields.Add("buttonConfirm", &C::buttonConfirm);
    fields.Add("buttonCancel", &C::buttonCancel);
    fields.Add("TargetName", &C::TargetName);
    fields.Add("TargetDescription", &C::TargetDescription);
}

void TutorialManager::Describe(engine::FieldList<TutorialManager>& fields) {
    // NextBtn and PrevBtn are inherited, so these expressions have the type of a PageViewer member
    // pointer, which Add must accept for a TutorialManager list. PageViewer has no Describe of its
    // own; a further viewer has to list both buttons itself.
    fields.Add("NextBtn", &TutorialManager::NextBtn);
    fields.Add("PrevBtn", &TutorialManager::PrevBtn);
    fields.Add("TutorialImage", &TutorialManager::TutorialImage);
    fields.Add("TutorialSprites", &TutorialManager::TutorialSprites);
}

void VisionMissionManager::Describe(engine::FieldList<VisionMissionManager>& fields) {
    using V = VisionMissionManager;
    fields.Add("NextBtn", &V::NextBtn);
    fields.Add("PrevBtn", &V::PrevBtn);
    fields.Add("ImageRef", &V::ImageRef);
    fields.Add("Desc", &V::Desc);
    // The page count comes from ImageSprites alone, so DescList must be at least as long: with
    // four sprites the pages run from 0 to 3 and a description at index 3 is needed.
    fields.Add("DescList", &V::DescList);
    fields.Add("ImageSprites", &V::ImageSprites);
}

void UIVolumeSettings::Describe(engine::FieldList<UIVolumeSettings>& fields) {
    fields.Add("musicSlider", &UIVolumeSettings::musicSlider);
    fields.Add("soundSlider", &UIVolumeSettings::soundSlider);
}

// A new HUD component needs an entry here as well as its Describe. PageViewer and SessionExit are
// absent because their pure virtual methods make them impossible to create; the concrete viewers
// are registered instead.
void RegisterHudTypes(engine::ComponentRegistry& registry) {
    registry.Register<UIManager>("UIManager");
    registry.Register<UILoadingScreen>("UILoadingScreen");
    registry.Register<UIDayReport>("UIDayReport");
    registry.Register<ZELResultScreenHandler>("ZELResultScreenHandler");
    registry.Register<UIWeeklyReport>("UIWeeklyReport");
    registry.Register<UIMissionObject>("UIMissionObject");
    // This class declares no Describe of its own, having no fields to set; registering it still
    // gives its name a class.
    registry.Register<UIMissionWindow>("UIMissionWindow");
    registry.Register<ZelUIManager>("ZelUIManager");
    registry.Register<UITransport>("UITransport");
    registry.Register<UIConfirmInteraction>("UIConfirmInteraction");
    registry.Register<TutorialManager>("TutorialManager");
    registry.Register<VisionMissionManager>("VisionMissionManager");
    registry.Register<UIVolumeSettings>("UIVolumeSettings");
}

}  // namespace game
