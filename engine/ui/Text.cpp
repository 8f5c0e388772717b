/*
 * Turns a label's string into styled runs, lays them out in a rectangle and emits one draw command
 * per visible segment. Two caches sit in that path: the layout, dropped by the setters through
 * Changed, and the screen-space commands, which are tied to the layout by its serial. Tint, group
 * alpha and clip are applied after both, so fading a label or moving its mask costs no new layout.
 * The preferred sizes run their own layouts and leave the caches alone.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <limits>

#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {
namespace {

constexpr float kMinFontSize = 1.f;
constexpr float kMaxFontSize = 512.f;

}  // namespace

// Every setter here must end in this call: LayoutFor does not compare the text, size, style or
// spacing itself, so a skipped call would leave the old layout in use.
void Text::Changed() {
    cache_.valid = false;
    LayoutRebuilder::MarkDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    Changed();
}

void Text::SetFontSize(float size) {
    // NaN and infinity fall back to 14, the starting size, since clamping cannot mend a NaN;
    // finite values are clamped, so 0 becomes 1 and 1000 becomes 512.
    fontSize_ = std::isfinite(size) ? Mathf::Clamp(size, kMinFontSize, kMaxFontSize) : 14.f;
    Changed();
}

void Text::SetFontStyle(FontStyle s) {
    fontStyle_ = s;
    Changed();
}

void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    Changed();
}

void Text::SetSupportRichText(bool v) {
    richText_ = v;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalOverflow o) {
    overflow_ = o;
    Changed();
}

void Text::SetLineSpacing(float s) {
    lineSpacing_ = std::isfinite(s) && s > 0.f ? s : 1.f;
    Changed();
}

RunStyle Text::BaseStyle() const {
    RunStyle s;
    s.color = color_;
    s.size = fontSize_;
    s.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldItalic;
    s.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldItalic;
    return s;
}

std::vector<TextRun> Text::Runs() const {
    if (richText_) {
        return ParseRichText(text_, BaseStyle());
    }
    if (text_.empty()) {
        return {};
    }
    return {TextRun{text_, BaseStyle()}};
}

const TextLayout& Text::LayoutFor(const Rect& rect) const {
    const FontMetrics* metrics = &CurrentFontMetrics();
    // Colour is compared here because it is baked into the runs by BaseStyle yet does not pass
    // through this class's setters. The metrics pointer catches a change of the current font
    // metrics.
    if (!cache_.valid || cache_.rect != rect || cache_.color != color_ || cache_.metrics != metrics) {
        TextLayoutSettings settings;
        settings.alignment = alignment_;
        settings.wrap = overflow_ == HorizontalOverflow::Wrap;
        settings.lineSpacing = lineSpacing_;
        settings.baseSize = fontSize_;
        cache_.layout = LayoutText(Runs(), rect, settings, *metrics);
        cache_.rect = rect;
        cache_.color = color_;
        cache_.metrics = metrics;
        cache_.valid = true;
        // Lets Draw notice a new layout even when the label has not moved on screen.
        ++cache_.serial;
    }
    return cache_.layout;
}

const TextLayout& Text::Layout() const {
    RectTransform* rt = rectTransform();
    return LayoutFor(rt ? rt->rect() : Rect());
}

std::string Text::LinkAt(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) {
        return "";
    }
    RectTransform::Space space = rt->ComputeSpace();
    // An element scaled to nothing has no inverse to bring the screen point back into its own
    // space, so no link can be hit.
    if (!space.toScreen.IsInvertible()) {
        return "";
    }
    return LayoutFor(space.rect).LinkAt(space.toScreen.Inverse().Apply(screenPoint));
}

float Text::preferredWidth() const {
    TextLayoutSettings settings;
    settings.wrap = false;
    settings.lineSpacing = lineSpacing_;
    settings.baseSize = fontSize_;
    // With wrapping off and a practically unlimited width, the result is the natural width of the
    // text, whatever the current rectangle.
    return LayoutText(Runs(), Rect(0.f, 0.f, std::numeric_limits<float>::max(), 0.f), settings).width;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    // Height depends on the width the element has now, so when wrapping is on the width must be
    // settled before this is asked.
    Rect r = rt ? rt->rect() : Rect();
    TextLayoutSettings settings;
    settings.wrap = overflow_ == HorizontalOverflow::Wrap;
    settings.lineSpacing = lineSpacing_;
    settings.baseSize = fontSize_;
    return LayoutText(Runs(), Rect(0.f, 0.f, r.width, 0.f), settings).height;
}

void Text::Draw(const DrawContext& ctx, DrawList& out) const {
    const TextLayout& layout = LayoutFor(ctx.space.rect);
    const Affine2D& m = ctx.space.toScreen;
    // LayoutFor must run before this test, as it may raise the serial. After the first layout the
    // serial is at least 1, so the memo's initial 0 cannot match it.
    if (drawn_.layoutSerial != cache_.serial || !(drawn_.toScreen == m)) {
        drawn_.layoutSerial = cache_.serial;
        drawn_.toScreen = m;
        drawn_.commands.clear();
        float scale = m.UniformScale();
        for (const auto& seg : layout.segments) {
            if (seg.text.find_first_not_of(' ') == std::string::npos) {
                continue;
            }
            const RunStyle& style = layout.runs[seg.run].style;
            DrawCommand& cmd = drawn_.commands.emplace_back();
            cmd.kind = DrawKind::Text;
            cmd.source = id();
            cmd.color = style.color;
            cmd.text = seg.text;
            // Text has a single size, so uneven scaling is averaged by area: scale 2 by 2 turns
            // size 14 into 28, while 4 by 1 gives a factor of 2 as well.
            cmd.fontSize = style.size * scale;
            cmd.bold = style.bold;
            cmd.italic = style.italic;
            cmd.underline = style.underline;
            cmd.origin = m.Apply({seg.rect.x, seg.baseline});
            cmd.width = seg.rect.width * scale;
            std::vector<DrawVertex> corners;
            AppendQuad(corners, m, seg.rect, Rect(0.f, 0.f, 1.f, 1.f));
            cmd.bounds = BoundsOf(corners);
        }
    }
    for (const DrawCommand& made : drawn_.commands) {
        Color color = made.color * tint_;
        color.a *= ctx.alpha;
        // Runs outside the mask are left out, like images.
        if (color.a <= 0.f || (ctx.clip && !ctx.clip->Overlaps(made.bounds))) {
            continue;
        }
        // The memo's command is copied and only the copy gets the final colour and clip; changing
        // the memo would multiply tint and alpha in again on every frame.
        DrawCommand& cmd = out.commands.emplace_back(made);
        cmd.color = color;
        cmd.clip = ctx.clip;
    }
}

}  // namespace engine::ui
