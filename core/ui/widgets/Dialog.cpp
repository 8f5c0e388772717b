/*
 * Shows and hides a window through two animator states. Open and Close start a state and set the
 * flag at once; the animator's clipEnded event later calls OpenComplete or CloseComplete, which
 * switch the animator off again.
 */
#include "core/ui/widgets/Dialog.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/world/Animator.h"

namespace game {

// Without a live dialogRoot the dialog's own object is shown and hidden.
engine::GameObject& Dialog::Shown() const {
    if (engine::GameObject* root = dialogRoot.get())
        return *root;
    return gameObject();
}

engine::Animator* Dialog::animator() const {
    return GetComponent<engine::Animator>();
}

void Dialog::Awake() {
    if (engine::Animator* anim = animator()) {
        engine::Handle<Dialog> self(this);
        clipListener_ = anim->clipEnded.Add([self](engine::Animator&, const std::string& state) {
            Dialog* dialog = self.get();
            if (dialog == nullptr)
                return;
            if (state == kOpenState)
                dialog->OpenComplete();
            if (state == kHideState)
                dialog->CloseComplete();
        });
    }
}

void Dialog::OnDestroy() {
    if (engine::Animator* anim = animator(); anim && clipListener_ != 0)
        anim->clipEnded.Remove(clipListener_);
    clipListener_ = 0;
}

void Dialog::Open() {
    if (isOpen_)
        return;
    Shown().SetActive(true);
    if (engine::Animator* anim = animator()) {
        // The animator was switched off when the last clip ended, so it has to be enabled before a
        // state can play.
        anim->SetEnabled(true);
        anim->CrossFade(kOpenState, 0.f);
    }
    isOpen_ = true;
}

void Dialog::OpenComplete() {
    if (engine::Animator* anim = animator())
        anim->SetEnabled(false);
}

void Dialog::Close() {
    if (!isOpen_)
        return;
    if (engine::Animator* anim = animator()) {
        anim->SetEnabled(true);
        anim->CrossFade(kHideState, 0.f);
    }
    // The flag drops as hiding starts; the object stays active until the clip ends, so the
    // animation can be seen.
    isOpen_ = false;
}

void Dialog::CloseComplete() {
    Shown().SetActive(false);
    if (engine::Animator* anim = animator())
        anim->SetEnabled(false);
}

void DialogCall::Open() {
    if (Dialog* dialog = GetComponentInChildren<Dialog>(false))
        dialog->Open();
}

}  // namespace game
