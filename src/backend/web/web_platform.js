// The page's side of the web platform (backend/web/web_platform.cpp), linked with --js-library:
// the content parts the page still loads, and the text field the game types into (the page
// holds an input element over it, so a phone opens its keyboard).
mergeInto(LibraryManager.library, {
  // Writes the names of the content packages the page has still to load, blank-separated, into
  // `buffer`; returns their length (0: none, or not in a page).
  dressup_js_content_to_come: function(buffer, size) {
    var names = (typeof Module.dressupContentToCome === 'function') ? Module.dressupContentToCome().join(' ') : '';
    if (lengthBytesUTF8(names) + 1 > size) return 0;
    stringToUTF8(names, buffer, size);
    return names.length;
  },
  // The game's text field that takes typing: its design-screen rectangle and its text, or
  // focused 0 when none does.
  dressup_js_typing: function(focused, x, y, w, h, text) {
    if (typeof Module.dressupTyping === 'function') Module.dressupTyping(focused !== 0, x, y, w, h, UTF8ToString(text));
  },
});
