/*
 * Builds the shared pieces of the base unit windows: the framed panel, a labelled figure and an
 * advertisement button. Each builder creates its widgets under the given parent and returns
 * pointers to those the caller still has to fill in or listen to. No click handlers are attached
 * here.
 */
#include "UI/Screens/Base/BaseScreenLayout.h"

#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"

namespace UI {

using namespace engine::ui;

BaseScreenLayout::Frame BaseScreenLayout::BuildFrame(engine::GameObject& root, engine::Vec2 panelSize) {
    Frame frame;
    Image* panel = Controls::Picture(root.transform(), "Panel", "shape/rounded", kPanelColor, panelSize);
    RectOf(*panel)->Place({0.5f, 0.f}, {0.5f, 0.f}, {0.f, kPanelBottom}, panelSize);
    frame.panel = &panel->gameObject();
    engine::Transform& p = panel->transform();

    // The title gives up 120 on each side: a panel 980 wide leaves it 740. The close button covers
    // 20 to 120 from the right edge, so the two just meet.
    Text* title = Controls::Label(p, "Title", "", 64, TextAnchor::MiddleCenter, {panelSize.x - 240.f, 90.f});
    title->fontStyle = Text::FontStyle::Bold;
    title->raycastTarget = false;
    RectOf(*title)->Place({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -30.f}, {panelSize.x - 240.f, 90.f});
    frame.title = title;

    Button* close = Controls::PushButton(p, "CloseButton", "", engine::Vec2(100.f), "shape/circle");
    close->gameObject().GetComponent<Image>()->color = engine::Color(0.8f, 0.2f, 0.2f, 1.f);
    RectOf(*close)->Place({1.f, 1.f}, {0.5f, 0.5f}, {-70.f, -70.f}, engine::Vec2(100.f));
    Image* cross = Controls::Picture(close->transform(), "Icon", "icon/times", engine::Colors::White,
                                     engine::Vec2(56.f));
    cross->raycastTarget = false;
    frame.closeButton = close;
    // Ties the button to the Back action, so a window using this frame needs no shortcut of its
    // own for closing.
    ShortcutButton::Mark(*close, MyServices::InputAction::Back);
    return frame;
}

// The icon spans -185 to -115 from the middle and both texts start at -100, so they line up with a
// gap of 15. The value starts empty for the caller to set.
BaseScreenLayout::Stat BaseScreenLayout::BuildStat(engine::Transform& parent, const char* name,
                                                   const char* caption, const char* icon, engine::Vec2 at) {
    Stat stat;
    engine::GameObject* box = Controls::Element(parent, name, {420.f, 150.f});
    RectOf(*box)->SetAnchoredPosition(at);
    stat.object = box;
    Image* picture = Controls::Picture(box->transform(), "Icon", icon, kXpColor, engine::Vec2(70.f));
    picture->raycastTarget = false;
    RectOf(*picture)->SetAnchoredPosition({-150.f, 0.f});
    Text* label =
        Controls::Label(box->transform(), "Caption", caption, 36, TextAnchor::MiddleLeft, {300.f, 50.f});
    label->raycastTarget = false;
    label->color = kMutedColor;
    RectOf(*label)->SetAnchoredPosition({50.f, 32.f});
    Text* value = Controls::Label(box->transform(), "Value", "", 52, TextAnchor::MiddleLeft, {300.f, 70.f});
    value->raycastTarget = false;
    value->fontStyle = Text::FontStyle::Bold;
    RectOf(*value)->SetAnchoredPosition({50.f, -26.f});
    stat.value = value;
    return stat;
}

BaseScreenLayout::AdButton BaseScreenLayout::BuildAdButton(engine::Transform& parent, const char* name,
                                                           const char* label, int fontSize, engine::Vec2 size,
                                                           engine::Vec2 at) {
    AdButton result;
    Button* ad = Controls::PushButton(parent, name, "", size, "shape/rounded");
    ad->gameObject().GetComponent<Image>()->color = kAdColor;
    RectOf(*ad)->SetAnchoredPosition(at);
    // The button is made with an empty text, yet its "Label" child is relied on to exist, as the
    // result is used without a check.
    Text* adLabel = ad->transform().Find("Label")->gameObject().GetComponent<Text>();
    adLabel->text = label;
    adLabel->fontSize = fontSize;
    adLabel->raycastTarget = false;
    // The larger left inset keeps the text clear of most of the camera icon.
    RectOf(*adLabel)->Stretch({80.f, 0.f}, {-10.f, 0.f});
    Image* adIcon = Controls::Picture(ad->transform(), "AdIcon", "icon/video-camera", engine::Colors::White,
                                      engine::Vec2(60.f));
    adIcon->raycastTarget = false;
    // The offset is fixed and does not follow the size: the icon reaches 170 left of the middle,
    // so a button needs a width of at least 340 to contain it.
    RectOf(*adIcon)->SetAnchoredPosition({-140.f, 0.f});
    result.button = ad;
    result.label = adLabel;
    return result;
}

} // namespace UI
