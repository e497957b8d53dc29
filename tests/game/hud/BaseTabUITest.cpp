/*
 * Builds a row of tabs from a template and checks how the selection moves between them. Every test
 * starts in an emptied world with a small tab template registered under a test path, which the bar
 * gets as its tab prefab. Init makes the tabs and takes a callback; after that SetDefaultTab or a
 * click on a tab's button moves the selection. The callback appends the tab's index to a shared
 * list, which the tests read back to see which selections were reported.
 */
#include "game/hud/BaseTabUI.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/BaseTabBtn.h"

namespace {

constexpr const char* kTabPath = "Test/HudTab";

class BaseTabUITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Resources::RegisterTemplate(kTabPath, [] {
            auto* go = engine::GameObject::CreateUI("Tab");
            go->AddComponent<engine::Image>();
            auto* tab = go->AddComponent<BaseTabBtn>();
            tab->m_btn = go->AddComponent<engine::Button>();
            auto* label = engine::GameObject::CreateUI("Label", &go->transform());
            // The label starts inactive, so the activeSelf check after Init proves that the bar
            // switches it on.
            label->SetActive(false);
            tab->m_btnTxt = label->AddComponent<engine::Text>();
            return go;
        });
        auto* go = engine::GameObject::CreateUI("Tabs");
        bar = go->AddComponent<BaseTabUI>();
        bar->m_tabBtn = engine::Resources::Load(kTabPath);
    }
    void TearDown() override {
        engine::World::Get().Reset();
        // Later suites walk every template the game registers: this one is not the game's.
        engine::Resources::UnregisterTemplate(kTabPath);
    }

    BaseTabUI* bar = nullptr;
    std::vector<int> tapped;
};

TEST_F(BaseTabUITest, TabsTakeTheirTextsAndOnlyTheSelectedOneIsNotTappable) {
    auto tabs = bar->Init(3, std::vector<std::string>{"Staff", "Hat", "Robe"},
                          [this](BaseTabBtn* t) { tapped.push_back(t->TabIdx()); });
    ASSERT_EQ(tabs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs[i]->TabIdx(), i);
        EXPECT_EQ(tabs[i]->transform().parent(), &bar->transform());
        EXPECT_TRUE(tabs[i]->m_btnTxt->gameObject()->activeSelf());
    }
    EXPECT_EQ(tabs[1]->m_btnTxt->text, "Hat");

    bar->SetDefaultTab(1);
    EXPECT_FALSE(tabs[1]->m_btn->interactable);
    EXPECT_TRUE(tabs[0]->m_btn->interactable);

    // A tap through the button's own listener moves the selection.
    tabs[2]->m_btn->onClick.Invoke();
    EXPECT_TRUE(tabs[1]->m_btn->interactable);
    EXPECT_FALSE(tabs[2]->m_btn->interactable);
    EXPECT_EQ(bar->CurrentTab(), tabs[2]);
    // SetDefaultTab(1) reports through the same callback as a tap, so the list holds 1 from the
    // default and then 2 from the click.
    EXPECT_EQ(tapped, (std::vector<int>{1, 2}));
}

TEST_F(BaseTabUITest, ADefaultTabPastTheLastSelectsNothingAndTabsWithoutTextsAreBlank) {
    auto tabs = bar->Init(2, std::nullopt, [this](BaseTabBtn* t) { tapped.push_back(t->TabIdx()); });
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0]->m_btnTxt->text, "");
    // With two tabs the valid indices are 0 and 1: 2 is the first past the end and -1 lies before
    // the start. Neither may call the callback or set a current tab.
    bar->SetDefaultTab(2);
    bar->SetDefaultTab(-1);
    EXPECT_TRUE(tapped.empty());
    EXPECT_EQ(bar->CurrentTab(), nullptr);
    EXPECT_TRUE(tabs[0]->m_btn->interactable && tabs[1]->m_btn->interactable);
}

}  // namespace
