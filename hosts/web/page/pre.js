// Runs inside the program's module before it starts: the page checks the
// program's version (the site's, written in when the site is laid out, see
// site.cmake) against its own and the data set's, and prepares the working
// folder from the browser's storage (VlmrPage.prepareStorage, storage.js),
// before main() runs.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var version = 'vlmr-site-version=@VLMR_SITE_VERSION@'.split('=')[1];
  addRunDependency('vlmr-storage');
  VlmrPage.prepareStorage(FS, version).then(
    function () { removeRunDependency('vlmr-storage'); },
    function (error) { VlmrPage.failed('The guide could not start: ' + ((error && error.message) || error)); });
});
