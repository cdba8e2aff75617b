// The table of the match controller's item categories.
#include "game/match/game_manager_categories.h"

namespace game {

// Looks a category up by its enum value, with no range check, so row order must match Category
// exactly: Eyebrows is 10 and reads the eleventh row, whose pick is PickBrows, which passes
// Eyebrows back to Pick. A swapped pair would compile and send clicks to the wrong items. A new
// category needs an enum value before Lipsticks, or a changed kCategoryCount, and a row at the
// same position; a forgotten row leaves the last entry without its field pointers instead of
// failing to compile. The table is built on the first call and lives until the program ends, so
// returned references stay valid.
const GameManager::CategoryFields& GameManager::Fields(Category category) {
  using GM = GameManager;
  // Why: in the order of Category, which is also the order the item buttons are made in.
  // clang-format off
  static const CategoryFields kCategories[kCategoryCount] = {
    {.container = &GM::dresses, .items = &GM::dressesArray, .content = &GM::dressesContent,
     .buttonsParent = &GM::dressesButtonsParent, .buttonSound = true, .effect = &GM::dressParticles,
     .changed = &GM::dressChanged, .changedName = "dressChanged", .pick = &GM::PickDress},
    {.container = &GM::hair, .items = &GM::hairArray, .content = &GM::hairContent,
     .buttonsParent = &GM::hairButtonsParent, .effect = &GM::hairParticles,
     .changed = &GM::hairChanged, .changedName = "hairChanged", .pick = &GM::PickHair},
    {.container = &GM::shoes, .items = &GM::shoesArray, .content = &GM::shoesContent,
     .buttonsParent = &GM::shoesButtonsParent, .effect = &GM::shoesParticles,
     .changed = &GM::shoesChanged, .changedName = "shoesChanged", .pick = &GM::PickShoes},
    {.container = &GM::bags, .items = &GM::bagsArray, .content = &GM::bagsContent,
     .buttonsParent = &GM::bagsButtonsParent, .effect = &GM::bagsParticles,
     .changed = &GM::bagsChanged, .changedName = "bagsChanged", .pick = &GM::PickBags},
    {.container = &GM::eyeballs, .items = &GM::eyeballsArray, .content = &GM::eyeballsContent, .makeup = true,
     .buttonsParent = &GM::eyeballsButtonsParent, .icons = &GM::eyeballCustomButtonIcons, .iconColours = true,
     .changed = &GM::eyeballsChanged, .changedName = "eyeballsChanged", .pick = &GM::PickEyeballs},
    {.container = &GM::bracelets, .items = &GM::braceletsArray, .content = &GM::braceletsContent,
     .buttonsParent = &GM::braceletsButtonsParent, .icons = &GM::braceletsCustomButtonIcons,
     .effect = &GM::braceletsParticles,
     .changed = &GM::braceletsChanged, .changedName = "braceletsChanged", .pick = &GM::PickBracelets},
    {.container = &GM::headbands, .items = &GM::headbandsArray, .content = &GM::headbandsContent,
     .buttonsParent = &GM::headbandsButtonsParent, .effect = &GM::headbandsParticles,
     .changed = &GM::headbandsChanged, .changedName = "headbandsChanged", .pick = &GM::PickHeadbands},
    {.container = &GM::necklaces, .items = &GM::necklacesArray, .content = &GM::necklacesContent,
     .buttonsParent = &GM::necklacesButtonsParent,
     .changed = &GM::necklacesChanged, .changedName = "necklacesChanged", .pick = &GM::PickNecklaces},
    {.container = &GM::blushes, .items = &GM::blushesArray, .content = &GM::blushesContent, .makeup = true,
     .changed = &GM::blushesChanged, .changedName = "blushesChanged", .pick = &GM::PickBlushes},
    {.container = &GM::eyelashes, .items = &GM::eyelashesArray, .content = &GM::eyelashesContent, .makeup = true,
     .changed = &GM::eyelashesChanged, .changedName = "eyelashesChanged", .pick = &GM::PickEyelashes},
    {.container = &GM::eyebrows, .items = &GM::eyebrowsArray, .content = &GM::eyebrowsContent, .makeup = true,
     .changed = &GM::eyebrowsChanged, .changedName = "eyebrowsChanged", .pick = &GM::PickBrows},
    {.container = &GM::lipsticks, .items = &GM::lipsticksArray, .content = &GM::lipsticksContent, .makeup = true,
     .changed = &GM::lipsticksChanged, .changedName = "lipsticksChanged", .pick = &GM::PickLipsticks},
  };
  // clang-format on
  return kCategories[static_cast<int>(category)];
}

}  // namespace game
