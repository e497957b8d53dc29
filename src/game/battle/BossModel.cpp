/*
 * Turns the model requests into fixed state names for PlayState; running uses the walk.
 */
#include "game/battle/BossModel.h"

void BossModel::Idle() { PlayState("Idle"); }
void BossModel::Attack() { PlayState("Attack01"); }
void BossModel::Run() { PlayState("Walk"); }
void BossModel::Died() { PlayState("Die"); }
