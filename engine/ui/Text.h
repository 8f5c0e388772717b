// A label: text in one font size, colour and alignment, with optional rich-text markup
// (<b>, <i>, <u>, <color>, <size>, <link>). Links can be found under a screen point.
// Text from other players must go through EscapeRichText before it reaches a rich text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/text/TextLayout.h"

namespace engine::ui {

class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldItalic };
    enum class HorizontalOverflow { Wrap, Overflow };

    Text() : Graphic(Color(50.f / 255.f, 50.f / 255.f, 50.f / 255.f, 1.f)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v);
    HorizontalOverflow horizontalOverflow() const { return overflow_; }
    void SetHorizontalOverflow(HorizontalOverflow o);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);

    // The styled runs of the current text (one plain run when rich text is off).
    std::vector<TextRun> Runs() const;
    // Lines and segments in the element's own space, laid out for its current rectangle.
    const TextLayout& Layout() const;
    // The link id under a screen point, or "" (also "" where no link is).
    std::string LinkAt(Vector2 screenPoint) const;

    float preferredWidth() const override;
    float preferredHeight() const override;

    void Draw(const DrawContext& ctx, DrawList& out) const override;

private:
    RunStyle BaseStyle() const;
    const TextLayout& LayoutFor(const Rect& rect) const;
    void Changed();

    std::string text_;
    float fontSize_ = 14.f;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    HorizontalOverflow overflow_ = HorizontalOverflow::Wrap;
    float lineSpacing_ = 1.f;

    struct Cache {
        bool valid = false;
        Rect rect;
        Color color;
        const FontMetrics* metrics = nullptr;
        TextLayout layout;
        std::uint64_t serial = 0;  // counts layouts, so what is derived from one can tell it is stale
    };
    mutable Cache cache_;

    // The draw commands of the current layout at one screen placement, before tint, group alpha
    // and clip, each with its run's colour.
    struct DrawMemo {
        std::uint64_t layoutSerial = 0;
        Affine2D toScreen;
        std::vector<DrawCommand> commands;
    };
    mutable DrawMemo drawn_;
};

}  // namespace engine::ui
