// The plate that floats over the hired merchant nearest to the player: the
// owner's name and the goods on offer. The slave controller of the world picks
// the merchant; the plate hides once its merchant is gone.
#pragma once

#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"

namespace engine {
class Camera;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class CSlave;
class UIItemBasev2;

class UIMerchantNamePlate : public Singleton<UIMerchantNamePlate> {
public:
    // Set by the layout builder.
    engine::Handle<engine::ui::RectTransform> _rectTransform;
    engine::Handle<engine::GameObject> _plate;
    std::vector<engine::Handle<UIItemBasev2>> _itemBases;
    engine::Handle<engine::ui::Text> _txtCharacterName;

    // None hides the plate.
    void SetMerchantData(CSlave* slave);
    void CloseMerchant();
    CSlave* Slave() const { return _slave.get(); }
    bool IsShown() const;

    void LateUpdate() override;

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    void Show(bool shown);

    engine::Handle<CSlave> _slave;
    engine::Handle<engine::GameObject> _anchor;
    engine::Handle<engine::Camera> _camera;
};

// The plate's layout under `parent` (a screen canvas), hidden until a merchant is near.
UIMerchantNamePlate* BuildMerchantNamePlate(engine::GameObject& parent);

}  // namespace game
