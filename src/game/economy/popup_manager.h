#pragma once
// The shared modal dialog. Any code fills and shows it through the static ShowPopup forms; it
// has a plain layout (heading, body) and an image layout (heading, two texts, a picture) that
// stays in force until HidePopup. A persistent object that registers on its first frame; a
// later copy removes itself then. Every static operation does nothing while no manager exists.
#include <string>

#include "engine/component.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace game {

class PopupManager : public engine::Component {
  ENGINE_COMPONENT(PopupManager)
 public:
  engine::Ref<engine::GameObject> popupPanel;  // the whole dialog; active while shown
  engine::Ref<engine::Text> heading;
  engine::Ref<engine::Text> body;               // the plain layout's text
  engine::Ref<engine::Text> upperBody;          // image layout, first text
  engine::Ref<engine::Text> lowerBody;          // image layout, second text
  engine::Ref<engine::Image> image;             // image layout picture; its parent is the frame
  engine::Ref<engine::GameObject> storeButton;  // leads to the coin store; hidden unless asked

  // Builds a ready manager with its own dialog (a high-order canvas), as a scene root.
  static engine::GameObject* Create();
  // The registered manager, or null.
  static PopupManager* Current();
  // Whether the dialog is shown now.
  static bool IsShown();

  // Plain form: heading and body; hides the store button.
  static void ShowPopup(const std::string& headingText, const std::string& bodyText);
  // Plain form; the store button shows exactly when `showStoreButton`.
  static void ShowPopup(const std::string& headingText, const std::string& bodyText, bool showStoreButton);
  // Image form: heading, two texts and a picture; hides the body and the store button.
  static void ShowPopup(const std::string& headingText, const std::string& upperText, const std::string& lowerText,
                        const engine::Sprite& sprite);
  // Body only: the heading and every other element keep their previous state.
  static void ShowPopup(const std::string& bodyText);
  // Close button: hides the dialog and restores the plain layout (button sound).
  static void HidePopup();
  // Store button: hides the dialog and opens the coin store.
  static void OpenStore();

  void Start() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void RestLayout();
  void Open();
  void ArrangeButtons();  // fits the frame to the layout on show; the close button centred while alone

  engine::Ref<engine::GameObject> closeButton;

  static engine::Ref<PopupManager> i;
};

}  // namespace game
