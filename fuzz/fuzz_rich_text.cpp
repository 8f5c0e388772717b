// Chat lines and names from other players reach the rich-text parser and the text layout; any
// bytes must parse, lay out and escape without fault, and escaped text must show as typed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::ui::RunStyle base;
    auto runs = engine::ui::ParseRichText(text, base);
    engine::ui::TextLayoutSettings settings;
    settings.wrap = size % 2 == 0;
    auto layout =
        engine::ui::LayoutText(runs, engine::ui::Rect(0, 0, static_cast<float>(size % 300), 100), settings);
    (void)layout.LinkAt({10, 90});

    std::string shown;
    for (const auto& r : engine::ui::ParseRichText(engine::ui::EscapeRichText(text), base)) {
        if (!(r.style == base)) {
            std::abort();  // escaped text carried a style
        }
        shown += r.text;
    }
    if (shown != text) {
        std::abort();  // escaped text did not show as typed
    }
    return 0;
}
