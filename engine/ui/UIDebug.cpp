/*
 * Writes object trees as text and translates between objects and paths of names. A dump first
 * collects the opacity of the nodes that the UI system walks, keyed by object, then goes down the
 * transforms, where Describe supplies a phrase for each component it knows. The path functions
 * work on names alone, so they are exact inverses only while names are unique among siblings and
 * roots.
 */
#include "engine/ui/UIDebug.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

namespace engine::ui {
namespace {

// Newlines are escaped so that an element stays on one line of the dump, and quotes so that the
// end of the text can be seen. Backslashes pass unchanged, so the result cannot always be turned
// back into the original.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else
            out.push_back(c);
    }
    return out + "\"";
}

// 3.00001 prints as "3" and 0.5 as "0.50".
std::string Number(float v) {
    // Whole values without decimals keep the dump short; others with two.
    if (std::abs(v - std::round(v)) < 1e-4f)
        return fmt::format("{}", static_cast<long long>(std::llround(v)));
    return fmt::format("{:.2f}", v);
}

// The first branch that matches answers. A component that describes itself therefore overrides the
// wording below, and a type derived from another one listed here has to be tested before its base.
// Unknown types give an empty string, which DumpNode leaves out.
std::string Describe(Component& c) {
    if (auto* d = dynamic_cast<IDebugDescribed*>(&c))
        return d->DebugDescription();
    if (auto* canvas = dynamic_cast<Canvas*>(&c))
        return fmt::format("Canvas(scale={:.2f} order={})", canvas->ScaleFactor(), canvas->sortingOrder);
    if (auto* g = dynamic_cast<CanvasGroup*>(&c)) {
        std::string s = fmt::format("Group(alpha={:.2f}", g->alpha);
        if (!g->interactable)
            s += " not-interactable";
        if (!g->blocksRaycasts)
            s += " no-raycasts";
        return s + ")";
    }
    if (auto* image = dynamic_cast<Image*>(&c)) {
        std::string s = "Image(";
        s += image->sprite ? "sprite=" + image->sprite->name : std::string("no-sprite");
        s += " color=" + ToHtmlColor(image->color);
        // The fill amount is printed for filled images alone, as it belongs to that type.
        if (image->type == Image::Type::Filled)
            s += fmt::format(" fill={:.2f} {}", image->FillAmount(), ToString(image->fillMethod));
        if (!image->Enabled())
            s += " disabled";
        return s + ")";
    }
    if (auto* text = dynamic_cast<Text*>(&c)) {
        std::string s = fmt::format("Text({} size={} {}", Quote(text->PlainText()), text->fontSize,
                                    ToString(text->alignment));
        if (!text->Enabled())
            s += " disabled";
        return s + ")";
    }
    if (auto* toggle = dynamic_cast<Toggle*>(&c))
        return fmt::format("Toggle({} {})", toggle->IsOn() ? "on" : "off", ToString(toggle->CurrentState()));
    if (auto* slider = dynamic_cast<Slider*>(&c))
        return fmt::format("Slider({} in {}..{}{} {})", Number(slider->Value()), Number(slider->MinValue()),
                           Number(slider->MaxValue()), slider->WholeNumbers() ? " whole" : "",
                           ToString(slider->CurrentState()));
    if (auto* dropdown = dynamic_cast<Dropdown*>(&c)) {
        const int v = dropdown->Value();
        // The value may lie outside the options, so it is checked before indexing: value 3 with 3
        // options prints 3:"" of 3.
        const std::string shown = v >= 0 && v < static_cast<int>(dropdown->options.size())
                                      ? dropdown->options[static_cast<size_t>(v)].text
                                      : "";
        return fmt::format("Dropdown({}:{} of {}{} {})", v, Quote(shown), dropdown->options.size(),
                           dropdown->IsExpanded() ? " open" : "", ToString(dropdown->CurrentState()));
    }
    if (auto* field = dynamic_cast<InputField*>(&c))
        return fmt::format("InputField({} {}{} {})", Quote(field->GetText()), ToString(field->contentType),
                           field->IsFocused() ? " focused" : "", ToString(field->CurrentState()));
    if (auto* button = dynamic_cast<Button*>(&c))
        return fmt::format("Button({})", ToString(button->CurrentState()));
    if (dynamic_cast<EventTrigger*>(&c))
        return "Trigger";
    if (auto* animator = dynamic_cast<Animator*>(&c))
        return fmt::format("Animator(state={})", animator->CurrentState());
    if (dynamic_cast<RectMask2D*>(&c))
        return "Mask";
    return {};
}

// Writes a node before its children, two spaces deeper per level: depth 3 is indented by six.
// `out` is shared by the whole recursion, and an object missing from `alphas` is printed without
// an opacity.
void DumpNode(GameObject& go, int depth, std::string& out, const std::map<const GameObject*, float>& alphas) {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    out += indent + go.name;
    // Checks the object's own flag, not its parents'. In a full dump the recursion never gets
    // below an inactive parent; a dump started below one prints its root as if it were active.
    if (!go.ActiveSelf()) {
        out += fmt::format(" (inactive, {} children)\n", go.transform().ChildCount());
        return;
    }
    if (RectTransform* rect = RectOf(go)) {
        const Rect r = rect->ScreenRect();
        out += fmt::format(" [{},{} {}x{}]", std::lround(r.x), std::lround(r.y), std::lround(r.width),
                           std::lround(r.height));
    }
    // Values within 0.001 of 1 count as opaque, which hides rounding left by multiplied opacities.
    if (auto it = alphas.find(&go); it != alphas.end() && it->second < 0.999f)
        out += fmt::format(" alpha={:.2f}", it->second);
    for (auto& c : go.Components()) {
        // Objects and components already marked for destruction are left out, so the dump shows
        // what will remain.
        if (c->IsDestroying())
            continue;
        const std::string d = Describe(*c);
        if (!d.empty())
            out += " " + d;
    }
    out += "\n";
    for (Transform* child : go.transform().Children())
        if (!child->gameObject().IsDestroying())
            DumpNode(child->gameObject(), depth + 1, out, alphas);
}

} // namespace

// Works without a UI system too, leaving out the opacities; the engine-wide dump needs the system
// for its list of canvases and returns an empty string without it.
std::string DumpWidgetTree(GameObject& root) {
    std::map<const GameObject*, float> alphas;
    if (UISystem* ui = root.engine().GetSystem<UISystem>())
        ui->Walk([&](const UINode& node) { alphas[node.object] = node.alpha; });
    std::string out;
    DumpNode(root, 0, out, alphas);
    return out;
}

std::string DumpWidgetTree(Engine& engine) {
    std::string out;
    UISystem* ui = engine.GetSystem<UISystem>();
    if (!ui)
        return out;
    std::map<const GameObject*, float> alphas;
    ui->Walk([&](const UINode& node) { alphas[node.object] = node.alpha; });
    for (Canvas* canvas : ui->RootCanvases())
        DumpNode(canvas->gameObject(), 0, out, alphas);
    return out;
}

// "UIRoot/Windows/WinScreen" splits into the root name "UIRoot" and the rest "Windows/WinScreen".
// Without a slash the whole path is the root name and the root itself is the result. When several
// roots share the name, the first one visited that contains the rest wins.
GameObject* FindWidget(Engine& engine, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    GameObject* found = nullptr;
    engine.ForEachObject([&](GameObject& go) {
        // The visit runs on after a match, so `found` makes the remaining calls return at once.
        // Objects with a parent are passed over because a path starts at a root.
        if (found || go.IsDestroying() || go.transform().Parent() || go.name != rootName)
            return;
        if (rest.empty()) {
            found = &go;
            return;
        }
        if (Transform* t = go.transform().Find(rest); t && !t->gameObject().IsDestroying())
            found = &t->gameObject();
    });
    return found;
}

// Climbs from the object to its root, putting each parent's name in front. Siblings of the same
// name get the same path, so FindWidget may return another object than the one given.
std::string WidgetPath(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

} // namespace engine::ui
