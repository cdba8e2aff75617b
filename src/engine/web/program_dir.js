// The program's folder for engine/web/program_dir.cpp: under node the folder of the script node
// runs (the program's .js file), in a page the root of the file system (the site's files).
mergeInto(LibraryManager.library, {
  dressup_js_program_dir: function() {
    var inNode = typeof process === 'object' && process.versions && process.versions.node && process.argv[1];
    var dir = inNode ? require('path').dirname(require('fs').realpathSync(process.argv[1])) : '/';
    return allocateUTF8(dir);
  },
});
