// Lookup dialogs.
