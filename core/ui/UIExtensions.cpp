/*
 * Rich-text, tween and layout helpers that take raw pointers and ignore null ones. Work that
 * finishes in a later frame (the scale-out tween, the second layout pass) keeps a Handle and tests
 * it before use, because the object may be gone by then. LinkifyUrl writes link tags into a
 * string, and OpenClickedLink later reads the link id back from the text component under the
 * pointer. The class holds no state, so its calls need no set order.
 */
#include "core/ui/UIExtensions.h"

#include <cstdint>

#include "core/services/CoroutineHelper.h"
#include "core/utils/ColorExtensions.h"
#include "engine/Log.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/world/Renderer.h"
#include "platform/Browser.h"

namespace game {
namespace {

// Searches only the original text, never what it has inserted, so a replacement that contains the
// searched string, as LinkifyUrl's does, cannot make it loop.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    // An empty search string would match at start again and again without moving it forward, and
    // the loop would never end.
    if (from.empty())
        return text;
    std::string out;
    std::size_t start = 0;
    while (true) {
        std::size_t found = text.find(from, start);
        if (found == std::string::npos)
            break;
        out.append(text, start, found - start);
        out += to;
        start = found + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

}  // namespace

engine::TweenRef UIExtensions::ScaleOutAndDestroy(engine::GameObject* object, float duration,
                                                  engine::Ease ease) {
    if (object == nullptr) {
        engine::Log::Warning("ScaleOutAndDestroy: no object to scale out");
        return {};
    }
    engine::Handle<engine::GameObject> handle(object);
    auto tween = engine::Tweens::To(
        [handle]() { return handle ? handle->transform().localScale() : engine::Vector3{}; },
        [handle](engine::Vector3 scale) {
            if (handle)
                handle->transform().SetLocalScale(scale);
        },
        engine::Vector3{}, duration);
    // The object is destroyed only in OnComplete. Until then it stays active while it shrinks, so
    // its buttons can still be clicked; UIMessageBox guards against that with closing_.
    tween.SetEase(ease).SetTarget(engine::TweenTarget(*object)).OnComplete([handle] {
        if (handle)
            engine::Destroy(handle.get());
    });
    return tween;
}

void UIExtensions::OpenClickedLink(const engine::ui::Text* text,
                                   const engine::ui::PointerEventData& eventData) {
    if (text == nullptr)
        return;
    // The link id comes back empty when the pointer is not over a link.
    std::string link = text->LinkAt(eventData.position);
    if (link.empty())
        return;
    // Link ids come from chat and server texts; the browser layer refuses anything but http(s).
    platform::Browser::Open(link);
}

void UIExtensions::RebuildLayout(engine::ui::RectTransform* rect, std::function<void()> callback) {
    if (rect == nullptr)
        return;
    engine::ui::LayoutRebuilder::ForceRebuild(*rect);
    engine::Handle<engine::ui::RectTransform> handle(rect);
    // The callback runs only after the second pass, so it can read the settled sizes. For a null
    // rectangle it is dropped without being called.
    CoroutineHelper::DoAfterFrame([handle, callback = std::move(callback)] {
        if (!handle)
            return;
        engine::ui::LayoutRebuilder::ForceRebuild(*handle);
        if (callback)
            callback();
    });
}

void UIExtensions::RebuildLayout(engine::Component* component, std::function<void()> callback) {
    if (component == nullptr)
        return;
    // A missing RectTransform arrives as null and ends at the other overload's check.
    RebuildLayout(component->GetComponent<engine::ui::RectTransform>(), std::move(callback));
}

void UIExtensions::DestroyMaterials(engine::GameObject* object) {
    if (object == nullptr)
        return;
    for (engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->materials().clear();
    }
}

std::string UIExtensions::Colorize(std::string_view text, const engine::Color& color) {
    return Colorize(text, ColorExtensions::ToHexStringRGBA(color));
}

// The hex digits are passed without '#', which is added here. Tags inside the text stay live
// markup.
std::string UIExtensions::Colorize(std::string_view text, std::string_view hex) {
    std::string out = "<color=#";
    out += hex;
    out += '>';
    out += text;
    out += "</color>";
    return out;
}

std::string UIExtensions::LinkifyUrl(const std::string& text) {
    std::size_t from = text.find("http://");
    if (from == std::string::npos)
        from = text.find("https://");
    if (from == std::string::npos)
        return text;
    // The address ends at a blank or at markup ("</color>" among it): a tag or a quote inside a link
    // id would let the text around it reach into the link.
    std::size_t to = text.find_first_of(" \t\r\n<>\"", from);
    if (to == std::string::npos)
        to = text.size();
    std::string address = text.substr(from, to - from);
    std::string link =
        "<link=" + address + "><i><u><color=#FF5566><size=24>" + address + "</size></color></u></i></link>";
    // Repeats of the same address elsewhere in the text become links as well.
    return ReplaceAll(text, address, link);
}

std::string UIExtensions::ToUtf8(std::string_view text) {
    static const std::string replacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t min = 0;
        std::uint32_t code = 0;
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++i;
            continue;
        } else if (byte == 0xC0 || byte == 0xC1 || byte > 0xF4) {
            // Bytes that can never start a sequence.
            out += replacement;
            ++i;
            continue;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
            min = 0x80;
            code = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            min = 0x800;
            code = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            min = 0x10000;
            code = byte & 0x07;
        } else {
            out += replacement;
            ++i;
            continue;
        }
        // Each continuation byte adds six bits. E2 82 AC starts with code 0x02, becomes 0x82, then
        // 0x20AC. The loop stops early at the end of the text or at a byte that is no
        // continuation, which leaves j below length.
        std::size_t j = 1;
        for (; j < length && i + j < text.size(); ++j) {
            auto next = static_cast<unsigned char>(text[i + j]);
            if ((next & 0xC0) != 0x80)
                break;
            code = (code << 6) | (next & 0x3F);
        }
        // min rejects overlong forms: E0 80 AF decodes to 0x2F, below the 0x800 that three bytes
        // require. Surrogates (D800 to DFFF) and codes above 10FFFF are not valid in UTF-8 either.
        bool valid = j == length && code >= min && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // One replacement stands for all the bytes read so far, and the byte that broke the
            // sequence is looked at afresh. In E2 82 41, j is 2, so the first two bytes become one
            // U+FFFD and the 'A' survives.
            out += replacement;
            i += j == 0 ? 1 : j;
        }
    }
    return out;
}

}  // namespace game
