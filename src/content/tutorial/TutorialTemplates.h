#pragma once
// The tutorial's overlays: the guide (the owl and its speech bubble), the tapping finger, the
// text hint and the drag hint, registered under their resource paths, and the main scene's
// tutorial layer with its dimming background.
//
// Registered paths: "TutorialGuide", "TutorialFinger", "TutorialText", "TutorialDragGearUnit".

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class TutorialCommonUI;

namespace content::tutorial {

void RegisterTutorialTemplates();

engine::GameObject* BuildTutorialGuide();
engine::GameObject* BuildTutorialFinger();
engine::GameObject* BuildTutorialText();
engine::GameObject* BuildTutorialDragGearUnit();
// The scene's layer, stretched over parent; starts with the background hidden.
TutorialCommonUI* BuildTutorialCommonUI(engine::Transform* parent);

}  // namespace content::tutorial
