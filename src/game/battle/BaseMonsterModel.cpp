/*
 * Starts a monster model running and passes state names to its animator.
 */
#include "game/battle/BaseMonsterModel.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"

void BaseMonsterModel::Start() { Run(); }

void BaseMonsterModel::ChangeCanvasSortingLayer(int initLayer) {
    if (m_hasChangeLayer) return;
    m_hasChangeLayer = true;
    // Adding keeps the canvases' order among themselves: 1 and 3 raised by 10 become 11 and 13.
    for (engine::Canvas* canvas : gameObject()->GetComponentsInChildren<engine::Canvas>(false))
        canvas->sortingOrder += initLayer;
}

void BaseMonsterModel::PlayState(const std::string& state) {
    if (m_anim) m_anim->Play(state);
}
