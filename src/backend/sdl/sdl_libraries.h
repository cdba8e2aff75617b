#pragma once
// Reference-counted start and stop of SDL and its helper libraries, so a window, an off-screen
// renderer and the audio output can each hold what they need and release it in any order.

namespace backend {

class SdlLibraries {
 public:
  enum Need { Video = 1, Audio = 2, Fonts = 4, Images = 8 };
  // Starts what `needs` asks for (already-started parts are counted, not restarted).
  explicit SdlLibraries(int needs);
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

  // True when every requested part started; Error() says what failed otherwise.
  bool Ok() const { return ok; }
  const char* Error() const { return error; }

 private:
  int held = 0;
  bool ok = true;
  const char* error = "";
};

}  // namespace backend
