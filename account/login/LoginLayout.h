// Layout builders of the login screen: they build the object tree and assign
// the fields the content editor would set. RegisterLoginTemplates makes the
// server line and server entry templates known; BuildLoginScreen calls it.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// A canvas holding the login screen (UILoginController on `root`): login
// panel, server-list panel, waiting overlay and the hidden account panels.
void BuildLoginScreen(engine::GameObject& root);

// One group line (UIServerListElement) with its entry area and entry template.
void BuildServerListElement(engine::GameObject& root);
// One server entry (UIServerNameElement): toggle, name and load gauge.
void BuildServerNameElement(engine::GameObject& root);

void RegisterLoginTemplates();

}  // namespace game
