/*
 * Finds the message box a leg can answer by its exact title; the first match is returned, and null
 * when there is none.
 */
#include "app/client/road/OpenBox.h"

#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace app {

game::UIMessageBox* OpenBoxTitled(const std::string& title) {
    for (game::UIMessageBox* box : engine::FindObjectsOfType<game::UIMessageBox>()) {
        // Checking _btnOK here lets callers press it without a check of their own.
        if (!box->isClosing() && box->_txtTittle && box->_txtTittle->text() == title && box->_btnOK &&
            box->gameObject().activeInHierarchy()) {
            return box;
        }
    }
    return nullptr;
}

}  // namespace app
