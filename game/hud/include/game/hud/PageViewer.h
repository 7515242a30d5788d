#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

/// What the tutorial and vision/mission viewers share: pages of pictures with "next" and
/// "previous" buttons, the first hidden on the last page and the second on the first. Every
/// time the viewer becomes active it starts again at page 0. Pages are sprite names, decoded
/// when first shown: large pictures that wait in a closed window do not slow the HUD's load.
class PageViewer : public engine::Component {
public:
    engine::Ref<engine::ui::Button> NextBtn;
    engine::Ref<engine::ui::Button> PrevBtn;

    void NextTutorial();
    void PrevTutorial();
    /// The page shown.
    int PageIndex() const { return index_; }

protected:
    /// `missingWarning`: logged when there are no pages.
    explicit PageViewer(std::string missingWarning) : missingWarning_(std::move(missingWarning)) {}

    void Awake() override;
    void OnEnable() override;

    virtual int PageCount() const = 0;
    /// Shows page `index` (a valid one).
    virtual void ShowPage(int index) = 0;
    /// The sprite of that name from the content (nullptr, with a warning, when there is none);
    /// each is decoded once.
    engine::ui::SpritePtr PageSprite(const std::string& name);

private:
    void ShowFirstPage();
    static void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown);

    std::string missingWarning_;
    int index_ = 0;
    std::vector<std::pair<std::string, engine::ui::SpritePtr>> decoded_;
};

/// Pages through the tutorial pictures.
class TutorialManager : public PageViewer {
public:
    TutorialManager() : PageViewer("WARNING NO TUTORIAL FOUND") {}

    engine::Ref<engine::ui::Image> TutorialImage;
    /// The pages' sprite names, in order.
    std::vector<std::string> TutorialSprites;

    /// The designer fields content files set.
    static void Describe(engine::FieldList<TutorialManager>& fields);

protected:
    int PageCount() const override { return static_cast<int>(TutorialSprites.size()); }
    void ShowPage(int index) override;
};

/// Pages through the vision/mission pictures, each with its description.
class VisionMissionManager : public PageViewer {
public:
    VisionMissionManager() : PageViewer("WARNING NO VISION MISSION ASSET FOUND") {}

    engine::Ref<engine::ui::Image> ImageRef;
    engine::Ref<engine::ui::Text> Desc;
    /// One description per page; at least as many as ImageSprites.
    std::vector<std::string> DescList;
    /// The pages' sprite names, in order.
    std::vector<std::string> ImageSprites;

    /// The designer fields content files set.
    static void Describe(engine::FieldList<VisionMissionManager>& fields);

protected:
    int PageCount() const override { return static_cast<int>(ImageSprites.size()); }
    void ShowPage(int index) override;
};

}  // namespace game
