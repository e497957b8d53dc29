#pragma once
// One offer row of the shop: the gear's picture, name, tier and price, and its buy button.
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PriceTag;

class BuyMergeItemUnit : public engine::Component {
public:
    // Set on the template; nothing touches the lock marker.
    engine::Image* m_itemImg = nullptr;
    engine::Text* m_itemName = nullptr;
    engine::Text* m_coinNum = nullptr;
    engine::Text* m_itemTier = nullptr;
    engine::GameObject* m_lockObj = nullptr;
    engine::GameObject* m_lockGrayObj = nullptr;
    // Greys the price the player cannot pay; may be absent.
    PriceTag* m_priceTag = nullptr;

    void Init(const std::string& mergeKey);
    void OnClickBuy();

    const std::string& MergeKey() const { return m_mergeKey; }

private:
    std::string m_mergeKey;
};
