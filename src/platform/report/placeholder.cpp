// Report engine library.
