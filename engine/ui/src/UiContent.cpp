/*
 * Binds the UI components to the names, units and limits that content files use. The EnumNames
 * tables turn enum values into words, the Describe functions tie each field name to a member, and
 * RegisterUiTypes enters the components in the registry under their type names. RectTransform
 * takes a different path: a file fills a plain settings struct, and Apply then carries it over to
 * the transform through its setters in a fixed order. The strings are a file format, so changing
 * one breaks the content that uses it.
 */
#include "engine/ui/UiContent.h"

#include <array>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Enum names as content files write them.
constexpr auto EnumNames(TextAnchor) {
    // The unnamed parameter only picks the overload by enum type; its value is not read.
    // std::to_array works out the length, so a new entry needs no count to be updated.
    return std::to_array<EnumName<TextAnchor>>({{"UpperLeft", TextAnchor::UpperLeft},
                                                {"UpperCenter", TextAnchor::UpperCenter},
                                                {"UpperRight", TextAnchor::UpperRight},
                                                {"MiddleLeft", TextAnchor::MiddleLeft},
                                                {"MiddleCenter", TextAnchor::MiddleCenter},
                                                {"MiddleRight", TextAnchor::MiddleRight},
                                                {"LowerLeft", TextAnchor::LowerLeft},
                                                {"LowerCenter", TextAnchor::LowerCenter},
                                                {"LowerRight", TextAnchor::LowerRight}});
}

// A new enumerator has no name for content files until it gets an entry in its table. The same
// holds for the other enums here.
constexpr auto EnumNames(ImageType) {
    return std::to_array<EnumName<ImageType>>(
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}});
}

constexpr auto EnumNames(ContentType) {
    return std::to_array<EnumName<ContentType>>({{"Standard", ContentType::Standard},
                                                 {"Password", ContentType::Password},
                                                 {"IntegerNumber", ContentType::IntegerNumber}});
}

// These names match four of the TextAnchor ones, but the overloads are separate, so each word
// resolves within its own enum.
constexpr auto EnumNames(GridLayoutGroup::Corner) {
    using C = GridLayoutGroup::Corner;
    return std::to_array<EnumName<C>>({{"UpperLeft", C::UpperLeft},
                                       {"UpperRight", C::UpperRight},
                                       {"LowerLeft", C::LowerLeft},
                                       {"LowerRight", C::LowerRight}});
}

constexpr auto EnumNames(GridLayoutGroup::Axis) {
    using A = GridLayoutGroup::Axis;
    return std::to_array<EnumName<A>>({{"Horizontal", A::Horizontal}, {"Vertical", A::Vertical}});
}

constexpr auto EnumNames(GridLayoutGroup::Constraint) {
    using C = GridLayoutGroup::Constraint;
    return std::to_array<EnumName<C>>({{"Flexible", C::Flexible},
                                       {"FixedColumnCount", C::FixedColumnCount},
                                       {"FixedRowCount", C::FixedRowCount}});
}

namespace {

/// What a file sets on a RectTransform; defaults are those of a new one.
struct RectTransformSettings {
    // The defaults here count as real values, because Apply writes all the fields, including those
    // a file leaves out. If a new RectTransform ever starts out differently, these must change
    // with it.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    // With both anchors at one point, as by default, this is the whole size of the rectangle. When
    // the anchors are apart it is added to the span between them, so {0, 0} then fills that span
    // exactly.
    Vec2 sizeDelta{100, 100};
    float z = 0;
    Vec3 rotation;
    Vec3 scale = Vec3::One();

    static void Describe(FieldList<RectTransformSettings>& fields) {
        using S = RectTransformSettings;
        fields.Add("anchorMin", &S::anchorMin).Unit("fraction of the parent");
        fields.Add("anchorMax", &S::anchorMax).Unit("fraction of the parent");
        fields.Add("pivot", &S::pivot).Unit("fraction of the rectangle");
        fields.Add("anchoredPosition", &S::anchoredPosition).Unit("parent units");
        fields.Add("sizeDelta", &S::sizeDelta).Unit("parent units");
        fields.Add("z", &S::z).Unit("local units");
        // The order is part of the format: the same three angles applied in another order give a
        // different orientation.
        fields.Add("rotation", &S::rotation).Unit("Euler degrees, z then x then y");
        fields.Add("scale", &S::scale);
    }
};

// Carries the settings over to the transform. The rectangle's shape comes first, then its
// position, and last the parts that do not depend on the layout.
void Apply(RectTransform& rt, const RectTransformSettings& s) {
    // The anchored position is kept whatever the parent's size turns out to be, so the order
    // in which a loader places parents and children does not matter.
    rt.SetAnchors(s.anchorMin, s.anchorMax);
    rt.SetPivot(s.pivot);
    rt.SetSizeDelta(s.sizeDelta);
    rt.SetAnchoredPosition(s.anchoredPosition);
    // Read only after the anchored position is set: x and y are written straight back and just z
    // changes. Reading them earlier would put the old place back over the new one.
    Vec3 local = rt.LocalPosition();
    rt.SetLocalPosition({local.x, local.y, s.z});
    rt.SetLocalEulerAngles(s.rotation);
    rt.SetLocalScale(s.scale);
}

/// The fields every graphic has. Graphic is abstract, so each widget adds them itself.
template <class T>
void AddGraphicFields(FieldList<T>& fields) {
    // A pointer to a member of Graphic converts to one of any class derived from it, so this
    // helper serves both Image and Text.
    fields.Add("color", &Graphic::color);
    fields.Add("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace

void Image::Describe(FieldList<Image>& fields) {
    AddGraphicFields(fields);
    fields.Add("sprite", &Image::sprite);
    fields.Add("preserveAspect", &Image::preserveAspect);
    fields.Add("type", &Image::type);
    fields.Add("border", &Image::border);
    fields.Add("borderScale", &Image::borderScale).Unit("local units per sprite pixel");
}

// Insets are counted in the sprite's own pixels, and Image::borderScale converts them to local
// units: 12 pixels at a scale of 0.5 cover 6 units.
void SliceBorder::Describe(FieldList<SliceBorder>& fields) {
    fields.Add("left", &SliceBorder::left).Unit("sprite pixels");
    fields.Add("right", &SliceBorder::right).Unit("sprite pixels");
    fields.Add("top", &SliceBorder::top).Unit("sprite pixels");
    fields.Add("bottom", &SliceBorder::bottom).Unit("sprite pixels");
}

void Text::Describe(FieldList<Text>& fields) {
    AddGraphicFields(fields);
    // These entries point at the members themselves, so a value stored through them does not pass
    // through setters such as SetText or SetFontSize. Work added to a setter will not happen on
    // that path.
    fields.Add("text", &Text::text_);
    fields.Add("font", &Text::font_);
    fields.Add("fontSize", &Text::fontSize_).Range(1, 1000).Unit("local units");
    fields.Add("bold", &Text::bold_);
    fields.Add("italic", &Text::italic_);
    fields.Add("alignment", &Text::alignment_);
    fields.Add("wrap", &Text::wrap_);
    fields.Add("truncate", &Text::truncate_);
    fields.Add("richText", &Text::richText_);
    // A multiple of the line height, not a distance. ApproximateTextMetrics gives 24 units for
    // size 20, so 1.5 stands for 36.
    fields.Add("lineSpacing", &Text::lineSpacing_).Unit("line heights");
}

void ColorBlock::Describe(FieldList<ColorBlock>& fields) {
    fields.Add("normal", &ColorBlock::normal);
    fields.Add("pressed", &ColorBlock::pressed);
    fields.Add("disabled", &ColorBlock::disabled);
}

// Slider and InputField take these in through Inherit, so a field added here appears in both and
// must not share a name with one of theirs.
void Selectable::Describe(FieldList<Selectable>& fields) {
    fields.Add("interactable", &Selectable::interactable_);
    fields.Add("targetGraphic", &Selectable::targetGraphic_);
    fields.Add("colors", &Selectable::colors);
}

void Slider::Describe(FieldList<Slider>& fields) {
    fields.Inherit<Selectable>();
    fields.Add("minValue", &Slider::min_);
    fields.Add("maxValue", &Slider::max_);
    // The limits of the value are the two fields above, which differ from slider to slider, so no
    // constant Range can express them.
    fields.Add("value", &Slider::value_);
    fields.Add("wholeNumbers", &Slider::wholeNumbers_);
    fields.Add("fillRect", &Slider::fillRect);
    fields.Add("handleRect", &Slider::handleRect);
}

void InputField::Describe(FieldList<InputField>& fields) {
    fields.Inherit<Selectable>();
    fields.Add("text", &InputField::text_);
    fields.Add("contentType", &InputField::contentType_);
    // The bounds are 0 and 1,048,576 characters.
    fields.Add("characterLimit", &InputField::characterLimit_).Range(0, 1 << 20);
    fields.Add("textComponent", &InputField::textComponent);
    fields.Add("placeholder", &InputField::placeholder);
}

void Padding::Describe(FieldList<Padding>& fields) {
    fields.Add("left", &Padding::left);
    fields.Add("right", &Padding::right);
    fields.Add("top", &Padding::top);
    fields.Add("bottom", &Padding::bottom);
}

void GridLayoutGroup::Describe(FieldList<GridLayoutGroup>& fields) {
    using G = GridLayoutGroup;
    fields.Add("cellSize", &G::cellSize).Unit("local units");
    fields.Add("spacing", &G::spacing).Unit("local units");
    fields.Add("padding", &G::padding);
    fields.Add("startCorner", &G::startCorner);
    fields.Add("startAxis", &G::startAxis);
    fields.Add("childAlignment", &G::childAlignment);
    fields.Add("constraint", &G::constraint);
    // The lower bound is 1 because a grid fixed to zero columns or rows would have no place for a
    // cell.
    fields.Add("constraintCount", &G::constraintCount).Range(1, 1 << 20);
}

void Canvas::Describe(FieldList<Canvas>& fields) {
    fields.Add("referenceResolution", &Canvas::referenceResolution).Unit("reference units");
    // A weight, hence the bounds 0 and 1; the demo canvas uses the midpoint, 0.5.
    fields.Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight).Range(0, 1);
    fields.Add("sortingOrder", &Canvas::sortingOrder);
}

// Has to run before content that names these types is loaded. RectTransform has its own call
// because an object is created with its transform instead of having it added later, and because
// its values arrive through Apply.
void RegisterUiTypes(ComponentRegistry& registry) {
    registry.RegisterTransform<RectTransform, RectTransformSettings>("RectTransform", &Apply);
    registry.Register<Canvas>("Canvas");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<Slider>("Slider");
    registry.Register<InputField>("InputField");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<RectMask>("RectMask");
}

}  // namespace engine::ui
