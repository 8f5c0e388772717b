/*
 * Builds a two-leaf gate from the zone description and swings its doors when a gate packet
 * arrives. Build checks the required values before it creates anything, then hangs each leaf on a
 * hinge object at the gate's outer edge, so that turning the hinge swings the leaf. A packet looks
 * the gate up in the scene by type and passes the wanted state to both doors.
 */
#include "world/zone/CSWGateController.h"

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/world/Renderer.h"
#include "world/zone/ZoneLayout.h"

namespace game {

namespace {

using nlohmann::json;

// A missing key gives the fallback, but a key that is present with a wrong type, zero, a negative
// number or more than kMaxExtent gives none, and Build then drops the whole gate.
std::optional<float> ReadSize(const json& entry, const char* key, float fallback) {
    const auto it = entry.find(key);
    if (it == entry.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        return std::nullopt;
    }
    const float value = it->get<float>();
    if (!std::isfinite(value) || value <= 0.0f || value > ZoneLayout::kMaxExtent) {
        return std::nullopt;
    }
    return value;
}

// A hinge at `hingeX` with its door leaf reaching `leafX` towards the middle.
engine::GameObject* MakeDoor(engine::GameObject& gate, const char* name, float hingeX, float leafX,
                             float width, float height, engine::Color color) {
    engine::GameObject* hinge = engine::GameObject::Create(name, &gate);
    hinge->transform().SetLocalPosition({hingeX, 0.0f, 0.0f});
    engine::GameObject* leaf = engine::GameObject::Create("Leaf", hinge);
    // The centre sits half the height up, so the leaf's lower edge is level with the hinge: a leaf
    // 4 high is centred at 2.
    leaf->transform().SetLocalPosition({leafX, height / 2.0f, 0.0f});
    leaf->transform().SetLocalScale({width, height, 0.35f});
    auto* drawn = leaf->AddComponent<engine::MeshRenderer>();
    drawn->mesh = "cube";
    drawn->material().SetColor(color);
    return hinge;
}

void Swing(engine::GameObject* door, engine::Vector3 euler) {
    if (door == nullptr) {
        return;
    }
    engine::Transform* t = &door->transform();
    // The running swing is stopped and the new one starts from the rotation reached so far, so a
    // gate reversed halfway turns back without a jump.
    engine::Tweens::KillTweensOf(engine::TweenTarget(*t));
    const engine::Quaternion from = t->localRotation();
    const engine::Quaternion to = engine::Quaternion::Euler(euler);
    engine::Tweens::Float(
        0.0f, 1.0f, CSWGateController::kSwingSeconds,
        [t, from, to](float k) { t->SetLocalRotation(engine::Quaternion::Slerp(from, to, k)); })
        .SetEase(engine::Ease::Linear)
        .SetTarget(engine::TweenTarget(*t));
}

}  // namespace

void CSWGateController::ReceivedGatePackets(vnet::PacketReader& reader) {
    // Read before the lookup, so the flag is consumed even in a scene without a gate.
    const bool open = reader.ReadBool();
    if (auto* gate = engine::FindFirstObjectOfType<CSWGateController>()) {
        gate->GateStateChanged(open);
    }
}

void CSWGateController::GateStateChanged(bool open) {
    Swing(_leftDoor.get(), open ? _leftDoorOpenRotation : _leftDoorCloseRotation);
    Swing(_rightDoor.get(), open ? _rightDoorOpenRotation : _rightDoorCloseRotation);
}

CSWGateController* CSWGateController::Build(const json& description) {
    const auto it = description.is_object() ? description.find("CastleGate") : description.end();
    if (it == description.end()) {
        return nullptr;
    }
    const auto center = it->is_object() ? ZoneLayout::ReadVector(*it, "Center") : std::nullopt;
    const auto width = it->is_object() ? ReadSize(*it, "Width", 6.0f) : std::nullopt;
    const auto height = it->is_object() ? ReadSize(*it, "Height", 4.0f) : std::nullopt;
    if (!center || !width || !height) {
        engine::Log::Warning("zone layout: \"CastleGate\" needs a centre and positive sizes; left out");
        return nullptr;
    }
    engine::GameObject* root = engine::GameObject::Create("CastleGate");
    root->transform().SetPosition(*center);
    if (const auto euler = ZoneLayout::ReadVector(*it, "Euler")) {
        root->transform().SetRotation(engine::Quaternion::Euler(*euler));
    }
    const engine::Color color =
        ZoneLayout::ReadColor(*it, "Color").value_or(engine::Color{0.45f, 0.3f, 0.18f, 1.0f});
    auto* gate = root->AddComponent<CSWGateController>();
    const float half = *width / 2.0f;
    // With a width of 6 the hinges stand at -3 and 3, and each leaf, 3 wide, is centred 1.5
    // inwards, so the two meet at 0. The hinges are left unrotated, which matches the closed
    // rotations of zero.
    gate->_leftDoor = MakeDoor(*root, "LeftDoor", -half, half / 2.0f, half, *height, color);
    gate->_rightDoor = MakeDoor(*root, "RightDoor", half, -half / 2.0f, half, *height, color);
    return gate;
}

}  // namespace game
