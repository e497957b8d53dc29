// The owl's words in windows of other sizes than the phone's: the glyphs are drawn at whole pixel
// sizes, and a message must keep the lines its bubble was sized for.
#include "TutorialTestBed.h"

#include <set>

#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "engine/window/Display.h"
#include "tutorial/BaseTutorialGroup.h"
#include "tutorial/TutorialGuide.h"

namespace {

using tutorialtest::TutorialScene;

class GuideBubbleTest : public TutorialScene {
protected:
    // What the lessons say: every parameter of every step that is a sentence.
    static std::set<std::string> Messages() {
        std::set<std::string> out;
        for (const std::string& name : Tutorial()->GroupNames())
            for (const auto& step : Tutorial()->GetGroup(name)->Actions()) {
                const TutorialActionData& d = step->ActionData;
                for (const std::string* p : {&d.Param1, &d.Param2, &d.Param3, &d.Param4, &d.Param5, &d.Param6,
                                             &d.Param7, &d.Param8, &d.Param9})
                    if (p->find(' ') != std::string::npos) out.insert(*p);
            }
        return out;
    }
};

TEST_F(GuideBubbleTest, EveryMessageKeepsItsLinesInsideTheBubbleAtEveryWindowSize) {
    const std::set<std::string> messages = Messages();
    ASSERT_GE(messages.size(), 15u);
    // The phone's window and sizes a desktop window is dragged to.
    struct Window {
        int width, height;
    };
    for (const Window w : {Window{540, 960}, Window{506, 900}, Window{900, 900},
                           Window{600, 1066}, Window{700, 1100}, Window{432, 768}, Window{810, 1440}}) {
        engine::Display display;
        ASSERT_TRUE(display.Open({.headless = true, .width = w.width, .height = w.height}));
        display.SetDrawEnabled(false);  // only the captures draw
        Launch();
        StartMap("map_1");
        ASSERT_TRUE(UntilPlaying("tutorial_1_1", 1.0f));
        // A guide of its own where the lesson's stands, so that the lesson's steps leave it alone.
        TutorialGuide* lessons = Playing()->GuideObj();
        ASSERT_NE(lessons, nullptr);
        engine::GameObject* go = engine::Resources::Instantiate(Consts::Resource::TUTORIAL_Guide);
        ASSERT_NE(go, nullptr);
        go->transform().SetParent(lessons->transform().parent(), false);
        go->SetActive(true);
        lessons->gameObject()->SetActive(false);
        engine::Ref<TutorialGuide> guide(go->GetComponent<TutorialGuide>());
        for (const std::string& message : messages) {
            SCOPED_TRACE(testing::Message() << w.width << "x" << w.height << ": " << message);
            guide->Init(message, {0, 0, 0}, false);
            Step();
            ASSERT_TRUE(display.Capture());
            ASSERT_TRUE(guide);
            const engine::Text& text = *guide->m_txt;
            const engine::Rect drawn = text.lastDrawnRect();
            const engine::Vec2 bubble = guide->m_bubble->sizeDelta;
            // As many lines as on the canvas: the glyph block is as tall as the text asked for.
            EXPECT_NEAR(drawn.height, text.preferredHeight(), 0.3f * text.fontSize);
            // The text sits at the middle of its bubble.
            EXPECT_GE(drawn.y, -bubble.y / 2);
            EXPECT_LE(drawn.y + drawn.height, bubble.y / 2);
            EXPECT_GE(drawn.x, -bubble.x / 2);
            EXPECT_LE(drawn.x + drawn.width, bubble.x / 2);
        }
        engine::World::Get().Reset();
        display.Close();
    }
}

}  // namespace
