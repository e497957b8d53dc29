/*
 * Plays the named state for each action; Died swaps in the dead head sprite and Run puts the
 * normal one back.
 */
#include "game/battle/MonsterModel.h"

#include "engine/ui/Image.h"

void MonsterModel::Idle() { PlayState("Idle"); }

void MonsterModel::Attack() { PlayState("Attack"); }

void MonsterModel::Run() {
    if (m_headImg && m_normalSprite) m_headImg->SetSprite(m_normalSprite);
    PlayState("Run");
}

void MonsterModel::Died() {
    if (m_headImg && m_deadSprite) m_headImg->SetSprite(m_deadSprite);
    PlayState("Death");
}
