// The tutorial and vision/mission page viewers.
#include "game/hud/PageViewer.h"

#include <algorithm>

#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"

namespace game {

namespace {

// Steps a window through a list of picture pages with a previous and a next button. The base class
// holds the current index and the button visibility, while each subclass supplies ShowPage, which
// puts the picture, and for vision and mission pages the text, on screen. Enabling the window goes
// back to page 0. Pictures pass through PageSprite, which keeps the ones it has fetched, so paging
// back and forth fetches each name once.
void Click() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayGeneralUIBtnClickSfx();
    }
}

}  // namespace

void PageViewer::Awake() {
    // The listeners hold a Ref instead of a plain this, so a click after the viewer is gone does
    // nothing.
    engine::Ref<PageViewer> self(this);
    if (engine::ui::Button* next = NextBtn.Get()) {
        next->onClick.AddListener([self] {
            if (self) {
                self->NextTutorial();
            }
        });
    }
    if (engine::ui::Button* prev = PrevBtn.Get()) {
        prev->onClick.AddListener([self] {
            if (self) {
                self->PrevTutorial();
            }
        });
    }
}

void PageViewer::OnEnable() {
    ShowFirstPage();
}

void PageViewer::ShowFirstPage() {
    index_ = 0;
    SetShown(PrevBtn, false);
    SetShown(NextBtn, true);
    // The buttons are already reset here, so an empty list only logs the warning and never reaches
    // ShowPage, which indexes without a check.
    if (PageCount() == 0) {
        engine::Log::Warning(missingWarning_);
        return;
    }
    ShowPage(0);
}

void PageViewer::NextTutorial() {
    Click();
    ++index_;
    // With 3 pages, Next on index 1 gives 2, which is the last, so the button goes. With none, the
    // max keeps the index at 0 instead of -1.
    if (index_ >= PageCount() - 1) {
        index_ = std::max(0, PageCount() - 1);
        SetShown(NextBtn, false);
    }
    SetShown(PrevBtn, true);
    if (PageCount() > 0) {
        ShowPage(index_);
    }
}

void PageViewer::PrevTutorial() {
    Click();
    --index_;
    if (index_ <= 0) {
        index_ = 0;
        SetShown(PrevBtn, false);
    }
    SetShown(NextBtn, true);
    if (PageCount() > 0) {
        ShowPage(index_);
    }
}

void PageViewer::SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (button) {
        button->Owner().SetActive(shown);
    }
}

engine::ui::SpritePtr PageViewer::PageSprite(const std::string& name) {
    for (const auto& [decodedName, sprite] : decoded_) {
        if (decodedName == name) {
            return sprite;
        }
    }
    auto sprite =
        Owner().GetWorld().Service<engine::ContentPack>().Assets().Get<engine::SpriteImage>(name);
    if (!sprite) {
        engine::Log::Warning("[Page Viewer] " + sprite.Message());
        return nullptr;
    }
    // Only successful fetches are kept; a missing sprite is looked up and warned about again on
    // each visit.
    decoded_.emplace_back(name, sprite.Value());
    return sprite.Value();
}

void TutorialManager::ShowPage(int index) {
    engine::ui::Image* image = TutorialImage.Get();
    // A page whose sprite is missing leaves the previous picture standing.
    if (auto page = PageSprite(TutorialSprites[static_cast<std::size_t>(index)]); image && page) {
        image->sprite = page;
    }
}

void VisionMissionManager::ShowPage(int index) {
    engine::ui::Image* image = ImageRef.Get();
    if (auto page = PageSprite(ImageSprites[static_cast<std::size_t>(index)]); image && page) {
        image->sprite = page;
    }
    // DescList may be shorter than ImageSprites, so the index is checked against it separately.
    if (engine::ui::Text* desc = Desc.Get(); desc && index < static_cast<int>(DescList.size())) {
        desc->SetText(DescList[static_cast<std::size_t>(index)]);
    }
}

}  // namespace game
