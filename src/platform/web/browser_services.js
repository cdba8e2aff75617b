// The page's side of the browser services (platform/web/browser_services.cpp), linked with
// --js-library: downloads, the Web Share API and new tabs.
mergeInto(LibraryManager.library, {
  // Hands bytes to the browser as a file to download; 0 outside a page.
  dressup_js_download: function(data, size, name, mime) {
    if (typeof document === 'undefined') return 0;
    var blob = new Blob([HEAPU8.slice(data, data + size)], {type: UTF8ToString(mime)});
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(a.href); }, 10000);
    return 1;
  },
  // 1: the share sheet opened (the answer comes later); 2: the browser cannot share files.
  dressup_js_share: function(id, data, size, name, mime, title, text, url) {
    if (typeof navigator === 'undefined') return 2;
    var file = new File([HEAPU8.slice(data, data + size)], UTF8ToString(name), {type: UTF8ToString(mime)});
    var request = {files: [file], title: UTF8ToString(title), text: UTF8ToString(text)};
    var link = UTF8ToString(url);
    if (link) request.url = link;
    if (!(navigator.canShare && navigator.share && navigator.canShare({files: [file]}))) return 2;
    var answer = function(outcome, target) {
      Module.ccall('dressup_share_answer', null, ['number', 'number', 'string'], [id, outcome, target]);
    };
    navigator.share(request).then(function() { answer(0, 'share'); }, function() { answer(1, ''); });
    return 1;
  },
  // What the page found of the saves' lock: 0 not a page, 1 this tab holds it, 2 another tab
  // does, 3 the browser has no Web Locks.
  dressup_js_save_lock: function() {
    if (typeof document === 'undefined') return 0;
    return {held: 1, other: 2}[Module.dressupSaveLock] || 3;
  },
  dressup_js_open_tab: function(url) {
    if (typeof window === 'undefined') return 0;
    window.open(UTF8ToString(url), '_blank', 'noopener');
    return 1;
  },
});
