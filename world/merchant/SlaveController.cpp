/*
 * Keeps the zone's stalls in a map from id to handle, which packets change and Update reads each
 * frame. ReceivedSlavePackets picks a receiver by sub-opcode: an info packet replaces the stall
 * under its id, an update rewrites its goods, a removal erases it. Update passes the nearest stall
 * to the WorldServices hooks and remembers it in _shownSlave, which tells a later goods update
 * whether the plate needs refreshing. A stall's object can go while its entry remains, so handles
 * are resolved and checked at each use.
 */
#include "world/merchant/SlaveController.h"

#include <array>
#include <cmath>

#include "core/services/WorldEvents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "net/SubOpcodes.h"
#include "world/WorldServices.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace game {

SlaveController::SlaveController() {
    receivers_.AddForInstance(ReceiveTarget::SLAVE, &SlaveController::ReceivedSlavePackets);
    // The lambda captures this, so the subscription is a member and lasts no longer than the
    // controller.
    leftWorld_ = Subscription(WorldEvents::OnLeftWorld(), [this] { DestroyAllSlaves(); });
}

// Returns null both for an unknown id and for an entry whose stall is already gone.
CSlave* SlaveController::GetSlave(int32_t id) const {
    const auto it = _slaves.find(id);
    return it != _slaves.end() ? it->second.get() : nullptr;
}

void SlaveController::ReceivedSlavePackets(vnet::PacketReader& reader) {
    switch (static_cast<vnet::SLAVE_OPCODES>(reader.ReadInt())) {
        case vnet::SLAVE_OPCODES::SLAVE_INFO:
            ReceivedSlaveInfo(reader);
            break;
        case vnet::SLAVE_OPCODES::SLAVE_REMOVE:
            DestroySlaveIfExist(reader.ReadInt());
            break;
        case vnet::SLAVE_OPCODES::SLAVE_MERCHANT_UPDATE:
            ReceivedMerchantInfo(reader);
            break;
        default:
            break;
    }
}

void SlaveController::ReceivedSlaveInfo(vnet::PacketReader& reader) {
    // Everything is read before anything changes, so a cut-short record leaves the zone as it was.
    const int32_t id = reader.ReadInt();
    const std::string owner = reader.ReadString();
    const float x = reader.ReadFloat();
    const float y = reader.ReadFloat();
    const float z = reader.ReadFloat();
    const float facing = reader.ReadFloat();
    std::array<MerchantItemData, CSlave::kSlotCount> goods{};
    for (MerchantItemData& record : goods) {
        record.ReadFrom(reader, false);
    }
    // A NaN distance would win in Update if met first, since no later distance compares as less
    // than NaN. Checking before the removal below also lets an existing stall with this id survive
    // a bad record.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(facing)) {
        engine::Log::Warning("SLAVE_INFO: stall " + std::to_string(id) + " has no usable position; dropped");
        return;
    }
    // A repeated id replaces the stall. The old one must go before the map entry is assigned, or
    // its handle would be overwritten and its object left standing.
    DestroySlaveIfExist(id);
    engine::GameObject* object = engine::Templates::Instantiate(_slavePrefab, nullptr);
    CSlave* slave = object != nullptr ? object->GetComponent<CSlave>() : nullptr;
    if (slave == nullptr) {
        engine::Log::Error("SLAVE_INFO: the stall template \"" + _slavePrefab + "\" makes no stall");
        if (object != nullptr) {
            engine::Destroy(object);
        }
        return;
    }
    slave->SlaveID = id;
    slave->strUserName = owner;
    const engine::Vector3 at{x, y, z};
    UnitController* units = UnitController::instanceSafely();
    object->transform().SetPosition(units != nullptr ? units->GetZonePosition(at) : at);
    object->transform().SetRotation(engine::Quaternion::Euler(0.0f, facing, 0.0f));
    slave->merchantItemDatas = goods;
    _slaves[id] = engine::Handle<CSlave>(slave);
}

void SlaveController::ReceivedMerchantInfo(vnet::PacketReader& reader) {
    CSlave* slave = GetSlave(reader.ReadInt());
    if (slave == nullptr) {
        return;
    }
    // Reading into a copy keeps the stall unchanged if the packet is cut short. The copy starts
    // from the current goods because the basic form skips the sales fields, which a blank array
    // would reset.
    std::array<MerchantItemData, CSlave::kSlotCount> goods = slave->merchantItemDatas;
    for (MerchantItemData& record : goods) {
        record.ReadFrom(reader, false);
    }
    slave->merchantItemDatas = goods;
    // Update reports a stall only when the nearest one changes, so new goods for the one already
    // shown are pushed from here.
    if (slave == _shownSlave.get() && WorldServices::SetMerchantData) {
        WorldServices::SetMerchantData(slave);
    }
    OnSlaveMerchantUpdated().Raise(slave);
}

void SlaveController::DestroySlaveIfExist(int32_t id) {
    const auto it = _slaves.find(id);
    if (it == _slaves.end()) {
        return;
    }
    // The handle is copied because erasing invalidates the iterator. With the entry gone first, a
    // listener that looks up the id finds nothing, yet the pointer it receives is still live.
    const engine::Handle<CSlave> slave = it->second;
    _slaves.erase(it);
    if (CSlave* live = slave.get()) {
        OnSlaveDestroyed().Raise(live);
        engine::Destroy(&live->gameObject());
    }
}

void SlaveController::DestroyAllSlaves() {
    for (auto& [id, slave] : _slaves) {
        if (CSlave* live = slave.get()) {
            engine::Destroy(&live->gameObject());
        }
    }
    _slaves.clear();
    _shownSlave = {};
}

void SlaveController::Update() {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr || !me->gameObject().activeInHierarchy()) {
        return;
    }
    const engine::Vector3 here = me->transform().position();
    CSlave* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& [id, handle] : _slaves) {
        CSlave* slave = handle.get();
        if (slave == nullptr || slave->destroyPending()) {
            continue;
        }
        const float distance = engine::Vector3::Distance(here, slave->transform().position());
        // On equal distances the strict comparison keeps the stall with the lower id, as the map
        // is ordered by id.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = slave;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr) {
        return;
    }
    // A stall at exactly 12.0 counts as too far. Forgetting the shown stall makes it count as new
    // when the player returns; CloseMerchant runs on every such frame, not just the first.
    if (nearestDistance >= kShowDistance) {
        _shownSlave = {};
        if (WorldServices::CloseMerchant) {
            WorldServices::CloseMerchant();
        }
        return;
    }
    if (nearest != _shownSlave.get()) {
        _shownSlave = engine::Handle<CSlave>(nearest);
        if (WorldServices::SetMerchantData) {
            WorldServices::SetMerchantData(nearest);
        }
    }
}

}  // namespace game
