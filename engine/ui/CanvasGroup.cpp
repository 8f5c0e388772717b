/*
 * Answers what the groups above an object let through by walking from the object up to the root.
 * One shared walk finds the groups and the queries differ only in what they do per group, so a
 * disabled group counts for nothing in any of them.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/Math.h"

namespace engine::ui {
namespace {

// Visits enabled groups from `object` upwards until one ignores its parents; stops early when
// `visit` returns false.
template <typename F>
void ForEachGroup(const GameObject& object, F&& visit) {
    std::vector<CanvasGroup*> groups;
    for (const GameObject* o = &object; o; o = o->parent()) {
        groups.clear();
        o->GetComponents(groups);
        bool stop = false;
        for (CanvasGroup* g : groups) {
            if (!g->enabled()) {
                continue;
            }
            if (!visit(*g)) {
                return;
            }
            // Takes effect only after this object's remaining groups were visited, so their order
            // doesn't matter.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float a) {
    alpha_ = Mathf::Clamp01(a);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Plain assignment works as an "and", because the walk ends at the first false.
        allowed = g.interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.blocksRaycasts();
        return allowed;
    });
    return allowed;
}

}  // namespace engine::ui
