// Runs inside the program's module before it starts: the working folder is
// prepared in the browser's storage (see VlmrPage.prepareStorage in page.js)
// before main() runs.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  addRunDependency('vlmr-storage');
  VlmrPage.prepareStorage(FS, IDBFS).then(
    function () { removeRunDependency('vlmr-storage'); },
    function (error) { VlmrPage.failed('The guide\'s files could not be prepared: ' + error); });
});
