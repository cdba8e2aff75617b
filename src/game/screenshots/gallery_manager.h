#pragma once
// The in-app gallery of the menu's gallery panel: every PNG file at the top of the data folder
// as a thumbnail button, a large preview of the pressed one, and deleting the previewed
// screenshot or all of them, each confirmed in the popup dialog.
//
// Listing and checking the files runs off the frame loop (GalleryScan), which hands the checked
// files over as they come, so the first thumbnails show while a long folder is still being
// checked; a file that is not a whole PNG picture is left out with one log line. Thumbnails are
// made a few per frame, so a folder of thousands of files never stalls a frame, and are drawn
// from reduced copies, decoded only while they are on screen or about to be.
//
// The preview is modal: previewBackdrop (a dimmed layer over the grid and its controls that
// swallows presses) shows and hides with the preview, so nothing behind it can be pressed.
// "Delete all" asks first, in a modal question of the game's popup look ("Delete all N
// looks?", Yes and No); only Yes deletes.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "game/screenshots/gallery_scan.h"

namespace game {

class GalleryManager : public engine::Component {
  ENGINE_COMPONENT(GalleryManager)
 public:
  GalleryManager();
  GalleryManager(const GalleryManager& other);  // a copy has the settings, not the work in progress
  ~GalleryManager() override;

  engine::Ref<engine::GameObject> contentParent;      // the scrolling content holding the thumbnails
  engine::Ref<engine::GameObject> contentTemplate;    // a thumbnail: a button with an image on its root
  std::vector<engine::Sprite> pictures;               // one per listed file, in listing order
  engine::Ref<engine::Image> previewImage;            // the large preview; its object shows and hides with it
  engine::Ref<engine::GameObject> galleryLoading;     // shown while the list is being built
  engine::Ref<engine::GameObject> previewBackdrop;    // dims and blocks the gallery behind the preview
  engine::Ref<engine::GameObject> deleteAllQuestion;  // the modal "Delete all N looks?" with Yes and No
  engine::Ref<engine::Text> deleteAllQuestionText;    // its question
  int imageToDelete = 0;                              // index of the previewed screenshot
  std::vector<std::string> fileNames;                 // listed file names, index-aligned with pictures
  int thumbnailsPerFrame = 6;                         // how many thumbnails one frame makes
  int thumbnailSide = 256;                            // longer side of a thumbnail's reduced picture

  void Start() override;     // GetData
  void OnEnable() override;  // a build interrupted by closing the panel goes on
  void OnDisable() override;
  void Update() override;      // delivers the file scan and makes the next thumbnails
  void LateUpdate() override;  // the backdrop follows the preview, whoever hid or showed it
  void Reflect(engine::FieldVisitor& v) override;

  // Loading indicator, three frame ends, then InitializeGallery.
  engine::Routine GetData();
  // Lists and checks the screenshot files (off the frame loop), then CreateContent.
  void InitializeGallery();
  // Makes one thumbnail per entry of pictures (a few per frame), then hides the indicator.
  void CreateContent();
  // Thumbnail i was pressed: remember it and preview it.
  void ButtonListener(int i);
  // The preview's close control: hides the preview and its backdrop.
  void ClosePreview();
  // The preview's delete control: DeleteSequence.
  void DeleteSingleScreenshot();
  // The delete-all control: asks "Delete all N looks?" (N: the PNG files at the top of the
  // data folder now) in deleteAllQuestion. With no file to delete, or no question in the
  // scene, it deletes at once.
  void DeleteAllScreenshots();
  // The question's Yes: removes every thumbnail and deletes every PNG file at the top of the
  // data folder (off the frame loop); the confirmation shows when the files are gone.
  void ConfirmDeleteAll();
  // The question's No: closes it; nothing is deleted.
  void CancelDeleteAll();

  // True while files are being listed or thumbnails made.
  bool Busy() const;
  // Thumbnails made so far for the current list.
  int ThumbnailCount() const;

 private:
  engine::Routine DeleteSequence();
  void DeleteEverything();
  void ShowDeleteAllQuestion(bool on);
  void StopBuilding();
  void DestroyThumbnails();
  void AddListed(std::vector<GalleryScan::Entry> entries);
  void MakeThumbnails(int count);
  void FinishContent();
  void ShowLoading(bool on);
  void ClearPreview();
  void ShowPreview(bool on);
  void RaisePreview();

  std::unique_ptr<GalleryScan> scan;
  int nextThumbnail = -1;  // index of the next thumbnail to make; -1 when not building
  int buildCount = 0;      // tags the picture names of one build
  int skipped = 0;         // files of this listing that are not pictures
  bool listed = false;     // this listing has delivered files
  bool started = false;
  bool needsBuild = false;   // a (re)build is due and has not reached InitializeGallery
  bool gettingData = false;  // GetData is running
  bool deleting = false;     // DeleteSequence is running
};

}  // namespace game
