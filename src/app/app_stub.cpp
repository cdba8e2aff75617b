// Keeps the app library non-empty.
