/*
 * Plays a battle on m1 with a headless display, adds a background picture behind the field, equips
 * orb_2 and hat_2, and lets two extra monsters in at 7.5 s. After 1.3 s more it writes one
 * screenshot and prints the log entries that are not Info. Only the opening of the display is
 * asserted.
 */
#include <gtest/gtest.h>
#include "BattleTestBed.h"
#include "engine/render/Display.h"
#include "engine/ui/Image.h"
namespace battletest {
TEST_F(BattleTest, ScratchShot) {
    engine::LogCapture log;
    engine::Display display;
    engine::DisplayOptions opt; opt.headless = true;
    ASSERT_TRUE(display.Open(opt));
    display.SetDrawEnabled(false);
    StartBattle("m1");
    auto* field = engine::World::Get().Find("Battlefield");
    auto* bg = engine::GameObject::CreateUI("Bg", &field->transform());
    bg->transform().SetSiblingIndex(0);
    auto* img = bg->AddComponent<engine::Image>(); img->raycastTarget=false;
    img->SetSprite("MapBackgroundAtlas", "Meadow"); img->SetNativeSize();
    bg->transform().SetLocalPosition({0, 400, 0});
    Player()->GearCtrl().DebugEquipGear("orb_2");
    Player()->GearCtrl().DebugEquipGear("hat_2");
    mage->UpdateGear();
    Run(7.5f);
    Spawner()->SpawnMonsterImmdiately(100);
    Spawner()->SpawnMonsterImmdiately(100);
    Run(1.3f);
    display.Screenshot("/tmp/battle_scratch.png");
    for (auto& e : log.Entries()) if (e.level != engine::LogLevel::Info) printf("LOG %d %s\n", (int)e.level, e.text.c_str());
}
}
