// Helpers nearly every screen uses: null-safe show and hide of objects and
// lists of them, destroying lists, colour tags and clickable links in rich
// text, and UTF-8 clean-up of texts from outside.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/events/PointerEventData.h"

namespace game {

class UIExtensions {
public:
    // Activates or deactivates the object (a component's own object); nothing for null.
    static void SetVisible(engine::GameObject* object, bool visible) {
        if (object != nullptr)
            object->SetActive(visible);
    }
    static void SetVisible(engine::Component* component, bool visible) {
        if (component != nullptr)
            component->gameObject().SetActive(visible);
    }
    template <typename T>
    static void SetVisible(const engine::Handle<T>& handle, bool visible) {
        SetVisible(handle.get(), visible);
    }

    // SetVisible on every element, in order; absent elements are skipped.
    template <typename List>
    static void SetVisibleAll(const List& list, bool visible) {
        for (const auto& element : list)
            SetVisible(element, visible);
    }

    // Sets each control's interactable flag; absent controls are skipped.
    template <typename List>
    static void SetInteractableAll(const List& list, bool interactable) {
        for (const auto& element : list) {
            engine::ui::Selectable* control = AsPointer(element);
            if (control != nullptr)
                control->SetInteractable(interactable);
        }
    }

    // Destroys every element's object (at the end of the frame), then empties the list.
    template <typename T>
    static void DestroyAllAndClear(std::vector<T>& list) {
        for (const auto& element : list)
            DestroyObjectOf(element);
        list.clear();
    }

    // Shrinks the object's local scale to zero over the duration, then destroys the object.
    // Screens use 0.25 s with Ease::InBack. A null object is logged and ignored.
    static engine::TweenRef ScaleOutAndDestroy(engine::GameObject* object, float duration, engine::Ease ease);
    static engine::TweenRef ScaleOutAndDestroy(engine::Component* component, float duration,
                                               engine::Ease ease) {
        return ScaleOutAndDestroy(component ? &component->gameObject() : nullptr, duration, ease);
    }

    // Opens the link under the pointer in the system browser (http and https only); else nothing.
    static void OpenClickedLink(const engine::ui::Text* text, const engine::ui::PointerEventData& eventData);

    // Lays the rectangle out now, and again one frame later (after the engine's own rebuild), then
    // runs the callback. Nothing happens later when the rectangle is gone by then.
    static void RebuildLayout(engine::ui::RectTransform* rect, std::function<void()> callback = nullptr);
    static void RebuildLayout(engine::Component* component, std::function<void()> callback = nullptr);

    // Frees the material instances of every renderer under the object, inactive ones included.
    static void DestroyMaterials(engine::GameObject* object);

    // "<color=#RRGGBBAA>" + text + "</color>", digits upper-case.
    static std::string Colorize(std::string_view text, const engine::Color& color);
    static std::string Colorize(std::string_view text, std::string_view hex);

    // Turns the first http:// (else https://) address of the text into a clickable, underlined link.
    static std::string LinkifyUrl(const std::string& text);

    // The text as valid UTF-8: invalid byte sequences become U+FFFD, valid text comes back unchanged.
    static std::string ToUtf8(std::string_view text);

private:
    template <typename T>
    static T* AsPointer(T* pointer) {
        return pointer;
    }
    template <typename T>
    static T* AsPointer(const engine::Handle<T>& handle) {
        return handle.get();
    }

    static void DestroyObjectOf(engine::GameObject* object) {
        if (object != nullptr)
            engine::Destroy(object);
    }
    static void DestroyObjectOf(engine::Component* component) {
        if (component != nullptr)
            engine::Destroy(&component->gameObject());
    }
    template <typename T>
    static void DestroyObjectOf(const engine::Handle<T>& handle) {
        DestroyObjectOf(handle.get());
    }
};

}  // namespace game
