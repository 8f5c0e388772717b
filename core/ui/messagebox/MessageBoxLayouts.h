// Layout builders of the message box family: they build the object tree and assign the fields
// the content editor would set. The presenter draws the result like any other canvas.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The box template: a full-screen background (hidden) behind a centred panel with title,
// message, the OK / Confirm / Cancel row, the countdown (hidden) and the input field (hidden).
// Adds the UIMessageBox to `root`.
void BuildMessageBox(engine::GameObject& root);

// The item-list confirmation panel (hidden until shown); adds UIItemListMessageBox to `root`.
void BuildItemListMessageBox(engine::GameObject& root);

// The quantity panel (hidden until shown); adds UIQuantityMessageBox to `root`.
void BuildQuantityMessageBox(engine::GameObject& root);

// The error line at the top of the screen, faded out; adds UIErrorMessages to `root`.
void BuildErrorMessages(engine::GameObject& root);

// An overlay canvas in front of the screens with the message box service on it.
void BuildMessageBoxCanvas(engine::GameObject& root);

// The companions of the boxes on a canvas of their own, just behind them: the server's error line
// and the item-list and quantity panels that item and store screens show and hide.
void BuildMessagePanelsCanvas(engine::GameObject& root);

}  // namespace game
