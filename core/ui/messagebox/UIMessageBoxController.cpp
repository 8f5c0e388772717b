/*
 * Finds or builds the message box service, then creates boxes under its canvas. Show and
 * ReceivedMessageBoxPacket both go through CreateMessageBox, which instantiates a template, fills
 * the box with Initialize and gives it its id last. Failure to build the service throws, while
 * failure to build one box is logged and returns null, so callers must check the pointer before
 * chaining setters on it.
 */
#include "core/ui/messagebox/UIMessageBoxController.h"

#include <fmt/format.h>

#include <random>

#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/MessageBoxLayouts.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "net/PacketReader.h"

namespace game {

UIMessageBoxController& UIMessageBoxController::Instance() {
    if (UIMessageBoxController* found = instance())
        return *found;
    // Declared outside the braces because the component is looked up after the build scope has
    // ended.
    engine::GameObject* root = nullptr;
    {
        engine::Engine::BuildScope scope;
        root = engine::GameObject::Create("MessageBoxCanvas");
        BuildMessageBoxCanvas(*root);
    }
    UIMessageBoxController* made = root->GetComponent<UIMessageBoxController>();
    if (made == nullptr)
        throw std::logic_error("message box canvas builder made no service");
    return *made;
}

UIMessageBox* UIMessageBoxController::CreateMessageBox(const std::string& title, const std::string& message,
                                                       MessageBoxType type, std::string id, bool sendResult) {
    if (id.empty())
        id = NewGuid();
    // An unset _prefab falls back to the layout builder; the const reference keeps the chosen
    // builder alive until the function returns.
    const engine::TemplateBuilder& builder = _prefab ? _prefab : engine::TemplateBuilder(&BuildMessageBox);
    engine::GameObject* object = engine::Templates::Instantiate(builder, _mainCanvas.get(), "UIMessageBox");
    UIMessageBox* box = object ? object->GetComponent<UIMessageBox>() : nullptr;
    // Covers both a missing object and an object without the component; the latter is destroyed so
    // that it doesn't linger on the canvas.
    if (box == nullptr) {
        engine::Log::Error(fmt::format("Message box template made no box for \"{}\"", title));
        if (object != nullptr)
            engine::Destroy(object);
        return nullptr;
    }
    // These stay empty unless sendResult is set; a caller can still attach its own through the
    // returned box.
    UIMessageBox::Action onOk;
    UIMessageBox::Action onConfirm;
    UIMessageBox::Action onCancel;
    std::string shownTitle = title;
    std::string shownMessage = message;
    if (sendResult) {
        shownTitle = UIExtensions::ToUtf8(title);
        shownMessage = UIExtensions::ToUtf8(message);
        engine::Handle<UIMessageBoxController> self(this);
        // Each action holds its own copy of the id, which is why the id can be moved into the box
        // below. The handle is tested at click time because the box may outlast the service.
        auto result = [self, id](std::uint8_t button) {
            return [self, id, button] {
                if (self)
                    self->SendToMessageBoxResult(id, button);
            };
        };
        onOk = result(0);
        onConfirm = result(1);
        onCancel = result(2);
    }
    box->Initialize(shownTitle, shownMessage, type, std::move(onOk), std::move(onConfirm),
                    std::move(onCancel));
    box->SetMessageBoxID(std::move(id));
    return box;
}

UIMessageBox* UIMessageBoxController::Show(const std::string& title, const std::string& message,
                                           MessageBoxType type) {
    return Instance().CreateMessageBox(title, message, type, "", false);
}

UIMessageBox* UIMessageBoxController::ReceivedMessageBoxPacket(vnet::PacketReader& reader) {
    std::string title = reader.ReadString();
    std::string message = reader.ReadString();
    const auto type = static_cast<MessageBoxType>(reader.ReadInt());
    return CreateMessageBox(title, message, type, "", false);
}

void UIMessageBoxController::SendToMessageBoxResult(const std::string&, std::uint8_t) {}

void UIMessageBoxController::OnDestroyedMessageBox(UIMessageBox& box) {
    openBoxes.erase(box.MessageBoxID());
}

std::string UIMessageBoxController::NewGuid() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::uint64_t> dist;
    const std::uint64_t high = dist(generator);
    const std::uint64_t low = dist(generator);
    // Padding each half to 16 digits guarantees the 32 that the slices below rely on: a high half
    // of 0x1f becomes 000000000000001f, giving the groups 00000000-0000-001f.
    const std::string hex = fmt::format("{:016x}{:016x}", high, low);
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4),
                       hex.substr(16, 4), hex.substr(20, 12));
}

}  // namespace game
