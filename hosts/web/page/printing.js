// Printing: one print dialog a sheet, the sheet as monospaced text (see
// page.css). Where the browser cannot print, that is not the guide's failure.

export function createPrinter({ sheetElement, printPage }) {
  function print(sheet) {
    sheetElement.textContent = sheet;
    try { printPage(); } catch (e) { /* no printing here */ }
  }
  return { print };
}
