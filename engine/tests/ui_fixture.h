// Builds small UI trees for the UI tests: a fresh engine and event system per test, an 800 x 600
// screen, and one-line helpers for panels, buttons and labels.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/draw/DrawListBuilder.h"
#include "engine/ui/events/EventSystem.h"

namespace engine::ui::testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() { Screen::SetSize(800.f, 600.f); }

    GameObject* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
        return go;
    }

    // A child rectangle anchored at the parent's bottom-left corner with its pivot there too, so
    // (x, y) is its bottom-left corner in the parent.
    RectTransform* MakeRect(GameObject* parent, const std::string& name, Rect r) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt->SetPivot({0.f, 0.f});
        rt->SetSizeDelta({r.width, r.height});
        rt->SetAnchoredPosition({r.x, r.y});
        return rt;
    }

    Image* MakePanel(GameObject* parent, const std::string& name, Rect r, Color c = Color::white()) {
        auto* img = MakeRect(parent, name, r)->gameObject().AddComponent<Image>();
        img->SetColor(c);
        return img;
    }

    Button* MakeButton(GameObject* parent, const std::string& name, Rect r) {
        Image* img = MakePanel(parent, name, r);
        return img->gameObject().AddComponent<Button>();
    }

    Text* MakeLabel(GameObject* parent, const std::string& name, Rect r, const std::string& text) {
        auto* t = MakeRect(parent, name, r)->gameObject().AddComponent<Text>();
        t->SetText(text);
        return t;
    }

    void Push(const InputEvent& e) { events.queue().Push(e); }
    void Frame() { engine.Step(1.f / 60.f); }
    void Click(Vector2 p) {
        Push(InputEvent::MouseMove(p));
        Push(InputEvent::MouseDown(p));
        Push(InputEvent::MouseUp(p));
        Frame();
    }

    Engine engine;
    EventSystem events{engine};
};

}  // namespace engine::ui::testing
