// Spreadsheet library.
