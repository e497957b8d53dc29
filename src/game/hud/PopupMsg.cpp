/*
 * Shows one message line at a time by moving m_root up from the position remembered in Awake and
 * hiding it at the end.
 */
#include "game/hud/PopupMsg.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"

void PopupMsg::Awake() {
    if (m_root) m_initPos = m_root->transform().localPosition();
}

void PopupMsg::OnDestroy() {
    if (m_root) engine::Tweens::Kill(&m_root->transform());
}

void PopupMsg::Play(const std::string& msg) {
    if (!m_root) return;
    engine::Transform& root = m_root->transform();
    // The running rise ends first (hiding the old line), then the new one starts over.
    engine::Tweens::Complete(&root);
    if (m_msg) m_msg->text = msg;
    // Each rise starts from the remembered place; otherwise the line would climb by kRise with
    // every message.
    root.SetLocalPosition(m_initPos);
    m_root->SetActive(true);
    engine::Ref<engine::GameObject> rootRef(m_root);
    engine::Tweens::LocalMoveY(root, m_initPos.y + kRise, kDuration).OnComplete([rootRef] {
        if (engine::GameObject* r = rootRef.get()) r->SetActive(false);
    });
}
